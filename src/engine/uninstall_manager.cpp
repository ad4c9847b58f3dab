#include "engine/uninstall_manager.h"

namespace orvane {

std::vector<UninstallProgram> UninstallManager::Programs() const {
  return UninstallPrograms(ReadUninstallItems(*ports_.registry));
}

UninstallRun UninstallManager::Uninstall(const UninstallProgram& program, const std::function<void()>& while_waiting) {
  return RunUninstaller(ports_, program, while_waiting);
}

}  // namespace orvane
