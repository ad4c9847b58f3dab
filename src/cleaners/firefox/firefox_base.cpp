/*
 * Runs one SQLite database step over every discovered Firefox profile. For each profile it records
 * which databases could not be read or cleaned, together with that profile's source name. Profile
 * is set once in the constructor from the run's discovery.
 */
#include "cleaners/firefox/firefox_base.h"

#include "cleaners/stray_history.h"

namespace orvane {

firefox_base::firefox_base(const Ports& ports, BrowserRun& run, const wchar_t* name, const wchar_t* description,
                           const wchar_t* process_name, const wchar_t* browser_name)
    : profile_cleaner(ports, name, description, process_name, browser_name), run_(run), Profile(run.Firefox(ports)) {}

void firefox_base::ScanDatabase(const wchar_t* file, const std::vector<RowQuery>& queries,
                                const ConnectionSetup& setup) {
  FilePort& files = *ports_.files;
  Items.clear();
  DisplayItems.clear();
  Skipped.clear();
  Sources.clear();
  if (!Profile.found) return;
  for (const FirefoxProfileFolders& folders : Profile.folders) {
    // Stray History.dat files go into Items, while the database rows go into DisplayItems.
    ListStrayHistory(files, folders.profile + L"\\", L"History.dat", &Items);
    const std::wstring path = folders.profile + file;
    std::wstring reason;
    if (!ListDatabaseRows(ports_, path, queries, &DisplayItems, &reason, setup))
      Skipped.push_back({path, reason, folders.Source()});
    // Each Sources entry holds DisplayItems' size after its profile, which marks the end of that
    // profile's rows: 3 rows from the first profile and 2 from the second give 3 and 5.
    Sources.push_back({DisplayItems.size(), folders.Source()});
  }
}

void firefox_base::CleanDatabase(const wchar_t* file, const std::vector<CleanChange>& changes,
                                 const ConnectionSetup& setup) {
  FilePort& files = *ports_.files;
  Skipped.clear();
  if (!Profile.found) return;
  for (const FirefoxProfileFolders& folders : Profile.folders) {
    DeleteStrayHistory(files, folders.profile + L"\\");
    const std::wstring path = folders.profile + file;
    std::wstring reason;
    // The call is qualified so that the free function runs; unqualified, the name would find this
    // member function.
    if (!orvane::CleanDatabase(ports_, path, changes, &reason, setup))
      Skipped.push_back({path, reason, folders.Source()});
  }
}

}  // namespace orvane
