#pragma once
// How junk and browser scanners turn what they list into problems.
#include <string>
#include <string_view>

#include "scan/scan_context.h"

namespace orvane {

// Reports progress as prefix + "\" + item, then (while running) adds a problem for the item:
// ErrorType File (RecycleBin in section 16), reason "The target file for <item> file".
void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring_view item,
                 const std::wstring& title);

// The texts of one item, built in buffers that callers adding items by the thousand keep
// between calls.
struct JunkItemTexts {
  std::wstring progress;
  std::wstring reason;
};
void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring_view item, const std::wstring& title,
                 JunkItemTexts& texts);

}  // namespace orvane
