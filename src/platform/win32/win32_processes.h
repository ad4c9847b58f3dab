#pragma once
// Processes through the tool-help snapshot, OpenProcess and CreateProcessW.
#include "platform/process_port.h"

namespace orvane {

class Win32Processes : public ProcessPort {
 public:
  std::vector<RunningProcess> Running() override;
  bool End(std::uint32_t id) override;
  std::unique_ptr<StartedProgram> Start(const ProgramStart& start, std::uint32_t* error) override;
};

}  // namespace orvane
