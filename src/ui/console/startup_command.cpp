// "orvane-cli startup": the programs Windows starts at log-on, as the startup manager lists them.
#include "base/utf16.h"
#include "engine/startup_manager.h"
#include "ui/console/console_common.h"
#include "ui/console/json_writer.h"

namespace orvane {

int RunStartupCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  bool json = false;
  // Only --json may follow the command, and it may repeat; any other word gives the usage status
  // before the registry is read.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != L"--json") return ConsoleUsageError(output, "unknown option " + ToUtf8(args[i]));
    json = true;
  }
  OutputBuffer out(output);
  const CRegistryItemListEx items = StartupManager(ports).Entries();
  if (json) out << "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CRegistryItem& item = items[i];
    // The readable location of the entry, the same text used in both output forms.
    const std::wstring location = StartupEntryLocation(item);
    if (json) {
      out << std::string(i ? ", " : "") + "{\"location\": " + JsonString(location) + ", \"name\": " +
                 JsonString(item.ValueName) + ", \"command\": " + JsonString(item.ValueData) + "}";
    } else {
      // In text mode the location, value name and command are separated by two spaces.
      out << ToUtf8(location) + "  " + ToUtf8(item.ValueName) + "  " + ToUtf8(item.ValueData) + "\n";
    }
  }
  if (json) out << "]\n";
  else if (items.empty()) out << "No startup entries.\n";
  // Listing is not a search for problems: the status is 0 whether or not any entries exist.
  return kExitNothingFound;
}

}  // namespace orvane
