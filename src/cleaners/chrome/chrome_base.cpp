#include "cleaners/chrome/chrome_base.h"

#include "cleaners/stray_history.h"
#include "platform/ports.h"

namespace orvane {

chrome_base::chrome_base(const Ports& ports, const wchar_t* name, const wchar_t* description, const wchar_t* process_name,
                         const wchar_t* browser_name)
    : ports_(ports), Name(name), Description(description), ProcessName(process_name), BrowserName(browser_name),
      Profile(DiscoverChromeProfile(*ports.shell)) {}

void chrome_base::CopyItems(std::vector<std::wstring>& list) {
  list.reserve(list.size() + Items.size());
  DisplayItems.clear();
  for (const std::wstring& item : Items) {
    DisplayItems.push_back(item);
    list.push_back(item);
  }
}

void chrome_base::FillDisplayList() { DisplayItems = Items; }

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
