#include "cleaners/recycle_bin_scan.h"

#include "cleaners/junk_item.h"
#include "platform/ports.h"

namespace orvane {

void ScanRecycleBin(CScanContext& context, ShellPort* shell) {
  if (shell == nullptr) return;
  // The listing runs to its end; AddJunkItem adds nothing once the scan has been stopped.
  shell->ListRecycleBin(
      [&](const RecycledItem& item) { AddJunkItem(context, item.original_folder, item.name, kRecycleTitle); });
}

}  // namespace orvane
