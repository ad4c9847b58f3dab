#pragma once
// The uninstall manager: the installed programs of the Uninstall keys, and the uninstaller of
// a chosen one, started and waited for.
#include <functional>
#include <vector>

#include "platform/ports.h"
#include "tools/uninstall_items.h"    // UninstallProgram: one listed program
#include "tools/uninstaller_run.h"    // UninstallRun, UninstallOutcome: how an uninstall went

namespace orvane {

class UninstallManager {
 public:
  explicit UninstallManager(const Ports& ports) : ports_(ports) {}

  // The programs to list, as they are registered now, ordered by name.
  std::vector<UninstallProgram> Programs() const;
  // Starts the program's uninstaller the way the rules allow and, when this process started
  // it, waits for its end, calling `while_waiting` between short waits.
  UninstallRun Uninstall(const UninstallProgram& program, const std::function<void()>& while_waiting);

 private:
  Ports ports_;
};

}  // namespace orvane
