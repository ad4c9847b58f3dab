/*
 * Shared base of the profile cleaners: the constructor keeps the texts and ports, and both list
 * methods copy Items into DisplayItems.
 */
#include "cleaners/profile_cleaner.h"

namespace orvane {

profile_cleaner::profile_cleaner(const Ports& ports, const wchar_t* name, const wchar_t* description,
                                 const wchar_t* process_name, const wchar_t* browser_name)
    : Name(name), Description(description), ProcessName(process_name), BrowserName(browser_name), ports_(ports) {}

void profile_cleaner::CopyItems(std::vector<std::wstring>& list) {
  list.reserve(list.size() + Items.size());
  // Cleared first, so DisplayItems never gathers duplicates across calls, while list keeps
  // growing.
  DisplayItems.clear();
  for (const std::wstring& item : Items) {
    DisplayItems.push_back(item);
    list.push_back(item);
  }
}

void profile_cleaner::FillDisplayList() { DisplayItems = Items; }

}  // namespace orvane
