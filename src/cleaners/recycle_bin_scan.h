#pragma once
// Section 16: one problem per item in the recycle bin; a repair empties the bin.
#include "platform/shell_port.h"
#include "scan/scan_context.h"

namespace orvane {

constexpr wchar_t kRecycleTitle[] = L"Recycle Clean";

// The driver has begun the section (with its own ordinal) and ends it.
void ScanRecycleBin(CScanContext& context, ShellPort* shell);

}  // namespace orvane
