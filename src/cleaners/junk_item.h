#pragma once
// How junk and browser scanners turn what they list into problems.
#include <string>

#include "scan/scan_context.h"

namespace orvane {

// Reports progress as prefix + "\" + item, then (while running) adds a problem for the item:
// ErrorType File (RecycleBin in section 16), reason "The target file for <item> file".
void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring item, const std::wstring& title);
// The same for callers that add items by the thousand: the progress text is built in
// `progress`, a buffer they keep between calls.
void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring item, const std::wstring& title,
                 std::wstring& progress);

}  // namespace orvane
