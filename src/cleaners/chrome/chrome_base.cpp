#include "cleaners/chrome/chrome_base.h"

#include "cleaners/stray_history.h"

namespace orvane {

chrome_base::chrome_base(const Ports& ports, const wchar_t* name, const wchar_t* description,
                         const wchar_t* process_name, const wchar_t* browser_name)
    : profile_cleaner(ports, name, description, process_name, browser_name), Profile(DiscoverChromeProfile(*ports.shell)) {}

void chrome_base::ScanDatabase(const std::vector<const wchar_t*>& files, const std::vector<RowQuery>& queries) {
  Items.clear();
  DisplayItems.clear();
  Skipped.clear();
  if (!Profile.found) return;
  ListStrayHistory(*ports_.files, Profile.path, L"History", &Items);
  for (const wchar_t* file : files) {
    const std::wstring path = Profile.path + file;
    std::wstring reason;
    if (!ListDatabaseRows(ports_, path, queries, &DisplayItems, &reason)) Skipped.push_back({path, reason});
  }
}

void chrome_base::CleanDatabase(const std::vector<const wchar_t*>& files, const std::vector<CleanChange>& changes) {
  Skipped.clear();
  if (!Profile.found) return;
  DeleteStrayHistory(*ports_.files, Profile.path);
  for (const wchar_t* file : files) {
    const std::wstring path = Profile.path + file;
    std::wstring reason;
    if (!orvane::CleanDatabase(ports_, path, changes, &reason)) Skipped.push_back({path, reason});
  }
}

}  // namespace orvane
