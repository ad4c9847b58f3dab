#pragma once
// Processes through the tool-help snapshot, OpenProcess and CreateProcessW; starts with the
// signed-in user's rights through the shell object of the user's desktop window.
#include "platform/process_port.h"

namespace orvane {

class Win32Processes : public ProcessPort {
 public:
  std::vector<RunningProcess> Running() override;
  bool End(std::uint32_t id) override;
  std::unique_ptr<StartedProgram> Start(const ProgramStart& start, std::uint32_t* error) override;
  UserStart StartAsDesktopUser(const std::wstring& application, const std::wstring& arguments,
                               std::uint32_t* error) override;
};

}  // namespace orvane
