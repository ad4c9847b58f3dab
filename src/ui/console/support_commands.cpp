// "orvane-cli log": the system log a support report would send, as the service gets it.
#include "base/utf16.h"
#include "engine/support.h"
#include "ui/console/console_common.h"
#include "ui/console/json_writer.h"

namespace orvane {

int RunLogCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  bool json = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != L"--json") return ConsoleUsageError(output, "unknown argument " + ToUtf8(args[i]));
    json = true;
  }
  // The product version is not part of the log.
  const std::wstring no_version;
  const SystemLog log = SupportUseCase(ports, no_version).BuildLog();
  OutputBuffer out(output);
  if (json) {
    out << "{\"plain\": " + JsonString(log.plain) + ", \"marked_up\": " + JsonString(log.marked_up) + "}\n";
  } else {
    out << ToUtf8(log.marked_up);
  }
  return kExitNothingFound;
}

}  // namespace orvane
