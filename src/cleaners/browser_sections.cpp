#include "cleaners/browser_sections.h"

namespace orvane {

const wchar_t* BrowserSectionLabel(int section) {
  static const wchar_t* const kLabels[] = {L"Internet Cookie", L"Internet History", L"Internet Cache",
                                           L"Typed url", L"Autocomplete"};
  return section >= 17 && section <= 21 ? kLabels[section - 17] : L"";
}

}  // namespace orvane
