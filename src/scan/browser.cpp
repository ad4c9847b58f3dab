/*
 * Gives each Browser its display name and reads its flag from a per-browser selection list.
 */
#include "scan/browser.h"

namespace orvane {

const wchar_t* BrowserName(Browser browser) {
  static const wchar_t* const kNames[kBrowserCount] = {L"Internet Explorer", L"Firefox", L"Chrome"};
  return kNames[static_cast<int>(browser)];
}

bool BrowserSelected(const std::vector<std::wstring>& selection, Browser browser) {
  const auto index = static_cast<std::size_t>(browser);
  // Entries missing from the list count as not selected.
  return index < selection.size() && selection[index] == L"1";
}

}  // namespace orvane
