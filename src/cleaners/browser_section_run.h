#pragma once
// What the Firefox and Chrome section functions share: turning a cleaner's display list into
// problems and telling the user what had to be skipped.
#include <string>
#include <vector>

#include "cleaners/profile_database.h"
#include "scan/scan_context.h"

namespace orvane {

// Adds one problem per display item, titled with the section's label, while the scan runs;
// then one notice per skipped database or folder.
void AddBrowserItems(CScanContext& context, int section, const std::wstring& browser,
                     const std::vector<std::wstring>& display_items, const std::vector<SkippedDatabase>& skipped);

// "<browser>: skipped <path>: <reason>", through the installed sink's notices.
std::wstring SkippedNotice(const std::wstring& browser, const SkippedDatabase& skipped);
void NoticeSkipped(const std::wstring& browser, const std::vector<SkippedDatabase>& skipped);

}  // namespace orvane
