/*
 * Maps each worker message to the window that handles it, and says whether its wParam is a text
 * the receiver frees. RouteOf goes through the table in order and returns the first entry for that
 * message. Anything absent, including every non-worker message, comes back routed to Nobody
 * without text.
 */
#include "ui/logic/worker_routing.h"

#include "ui/logic/worker_messages.h"

namespace orvane {
namespace {

// Three entries carry text: the scan's item text, the repair's item text and the backup index
// path. The merged progress messages carry none, since the window reads their state.
constexpr WorkerRoute kRoutes[] = {
    {WM_SCAN_ERROR_FOUND, WorkerTarget::ScanProgress, false},
    {WM_SCAN_PROGRESS_TEXT, WorkerTarget::ScanProgress, true},
    {WM_SCAN_CLEAR_TEXT, WorkerTarget::ScanProgress, false},
    {WM_SCAN_COMPLETE, WorkerTarget::ScanProgress, false},
    {WM_SCAN_SECTION_BEGIN, WorkerTarget::ScanProgress, false},
    {WM_SCAN_SECTION_END, WorkerTarget::ScanProgress, false},
    {WM_SCAN_PROGRESS, WorkerTarget::ScanProgress, false},
    {WM_REPAIR_BEGIN, WorkerTarget::RepairProgress, false},
    {WM_REPAIR_PROGRESS, WorkerTarget::RepairProgress, false},
    {WM_REPAIR_ITEM_TEXT, WorkerTarget::RepairProgress, true},
    {WM_REPAIR_COMPLETE, WorkerTarget::RepairProgress, false},
    {WM_BACKUP_FILE_FOUND, WorkerTarget::Restore, true},
    {WM_UPDATE_AVAILABLE, WorkerTarget::MainWindow, false},
    {WM_NO_UPDATE, WorkerTarget::MainWindow, false},
    {WM_UPDATE_CHECK_FAILED, WorkerTarget::MainWindow, false},
    {WM_UPDATE_INSTALLED, WorkerTarget::MainWindow, false},
    {WM_UPDATE_FAILED, WorkerTarget::MainWindow, false},
    {WM_DOWNLOAD_BEGIN, WorkerTarget::Download, false},
    {WM_DOWNLOAD_DONE, WorkerTarget::Download, false},
    {WM_DOWNLOAD_PROGRESS, WorkerTarget::Download, false},
};

}  // namespace

WorkerRoute RouteOf(std::uint32_t message) {
  for (const WorkerRoute& route : kRoutes)
    if (route.message == message) return route;
  return {message, WorkerTarget::Nobody, false};
}

}  // namespace orvane
