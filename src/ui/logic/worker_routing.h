#pragma once
// Where the main window sends each message a worker posts: the window that shows that work,
// or the main window itself. Messages whose target window is not open are dropped; those
// carrying a text must then free it.
#include <cstdint>

#include "ui/logic/worker_messages.h"

namespace orvane {

enum class WorkerTarget : std::uint8_t {
  ScanProgress,
  RepairProgress,
  Restore,
  Download,
  MainWindow,  // update results: handled by the main window itself
  Nobody,      // not a worker message, or one that is never acted on
};

struct WorkerRoute {
  std::uint32_t message;
  WorkerTarget target;
  bool carries_text;  // wParam is a text the receiver frees
};

// The route of a message; {message, Nobody, false} for messages not in the table.
WorkerRoute RouteOf(std::uint32_t message);

}  // namespace orvane
