/*
 * The database steps shared by the Chromium cleaners, which run one list of statements over the
 * same files in each profile. Each call clears the lists it fills, so the object can be reused.
 * Scans record how far into DisplayItems each profile's rows reach. Both steps record a database
 * that fails in Skipped, tagged with its profile, and go on with the rest.
 */
#include "cleaners/chrome/chrome_base.h"

#include "cleaners/stray_history.h"

namespace orvane {

// Profile is copied from the run when the cleaner is built, so every cleaner of the run works on
// the same folders.
chrome_base::chrome_base(const Ports& ports, BrowserRun& run, const wchar_t* name, const wchar_t* description,
                         const wchar_t* process_name, const wchar_t* browser_name)
    : profile_cleaner(ports, name, description, process_name, browser_name), run_(run), Profile(run.Chrome(ports)) {}

void chrome_base::ScanDatabase(const std::vector<const wchar_t*>& files, const std::vector<RowQuery>& queries,
                               const ConnectionSetup& setup) {
  Items.clear();
  DisplayItems.clear();
  Skipped.clear();
  Sources.clear();
  for (const ChromiumProfileFolder& profile : Profile.profiles) {
    // The stray history goes into Items, while the database rows go into DisplayItems.
    ListStrayHistory(*ports_.files, profile.path, L"History", &Items);
    for (const wchar_t* file : files) {
      const std::wstring path = profile.path + file;
      std::wstring reason;
      // A failed database is recorded and the loop continues, so one locked file does not end the
      // scan of the others.
      if (!ListDatabaseRows(ports_, path, queries, &DisplayItems, &reason, setup))
        Skipped.push_back({path, reason, profile.Source()});
    }
    // Each end is cumulative. For example, 3 rows from profile A and then 2 from B give {3, A} and
    // {5, B}, and the scan titles items 0–2 with A and items 3–4 with B.
    Sources.push_back({DisplayItems.size(), profile.Source()});
  }
}

void chrome_base::CleanDatabase(const std::vector<const wchar_t*>& files, const std::vector<CleanChange>& changes,
                                const ConnectionSetup& setup) {
  Skipped.clear();
  for (const ChromiumProfileFolder& profile : Profile.profiles) {
    DeleteStrayHistory(*ports_.files, profile.path);
    for (const wchar_t* file : files) {
      const std::wstring path = profile.path + file;
      std::wstring reason;
      // The qualifier is needed because the member CleanDatabase hides the free function of the
      // same name.
      if (!orvane::CleanDatabase(ports_, path, changes, &reason, setup))
        Skipped.push_back({path, reason, profile.Source()});
    }
  }
}

}  // namespace orvane
