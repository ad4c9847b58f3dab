// "orvane-cli programs": the installed programs as the uninstall manager lists them.
#include "base/utf16.h"
#include "engine/uninstall_manager.h"
#include "ui/console/console_common.h"
#include "ui/console/json_writer.h"

namespace orvane {

int RunProgramsCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  bool json = false;
  // Each argument after the command must be --json, which may repeat; any other word gives the
  // usage status before the registry is read.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != L"--json") return ConsoleUsageError(output, "unknown option " + ToUtf8(args[i]));
    json = true;
  }
  OutputBuffer out(output);
  const std::vector<UninstallProgram> programs = UninstallManager(ports).Programs();
  if (json) out << "[";
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const UninstallProgram& p = programs[i];
    if (json) {
      // Every object after the first is preceded by ", ", so the array comes out on one line;
      // "key" joins the root's name and the key's location with a backslash.
      out << std::string(i ? ", " : "") + "{\"name\": " + JsonString(p.name) + ", \"publisher\": " +
                 JsonString(p.publisher) + ", \"size\": " + JsonString(p.size) + ", \"uninstall\": " +
                 JsonString(p.uninstall) + ", \"key\": " + JsonString(p.root_name + L"\\" + p.location) + "}";
    } else {
      // Tabs between the fields: any of them may be empty.
      out << ToUtf8(p.name) + "\t" + ToUtf8(p.publisher) + "\t" + ToUtf8(p.size) + "\t" + ToUtf8(p.uninstall) + "\n";
    }
  }
  if (json) out << "]\n";
  else if (programs.empty()) out << "No installed programs listed.\n";
  // Listing is not a search for problems: the status is 0 whether or not any programs were found.
  return kExitNothingFound;
}

}  // namespace orvane
