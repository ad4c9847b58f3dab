// "orvane-cli report": a scan, then the HTML report the results window writes, either into
// the report folder or to a file of the caller's choosing; the path is printed.
#include "base/utf16.h"
#include "engine/engine.h"
#include "ui/console/console_common.h"

namespace orvane {
namespace {

bool ParseReportArguments(const std::vector<std::wstring>& args, SectionFlags* flags, std::wstring* out,
                          std::string* error) {
  // Every section is scanned unless --sections narrows the list. An empty `out` means the report
  // goes into the report folder.
  flags->fill(true);
  out->clear();
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Worked out before `i` is advanced, so an option that is the last argument is refused instead
    // of reading past the end.
    const bool has_value = i + 1 < args.size();
    if (args[i] == L"--sections") {
      if (!has_value) {
        *error = "--sections needs a list such as 0,3,13-21";
        return false;
      }
      std::wstring message;
      if (!ParseSectionList(args[++i], flags, &message)) {
        *error = ToUtf8(message);
        return false;
      }
    } else if (args[i] == L"--out") {
      // An empty path is refused because an empty `out` later means "write into the report
      // folder".
      if (!has_value || args[i + 1].empty()) {
        *error = "--out needs the path of the file to write";
        return false;
      }
      *out = args[++i];
    } else {
      *error = "unknown option " + ToUtf8(args[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int RunReportCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
                     std::optional<ScanCheckers> checkers) {
  SectionFlags flags;
  std::wstring out_path;
  std::string error;
  if (!ParseReportArguments(args, &flags, &out_path, &error)) return ConsoleUsageError(output, error);
  ConsoleObserver observer(output);
  const Ports& own = ports;
  NoPacing no_pacing;
  CPelluraEngine engine(own, no_pacing, std::move(checkers));
  engine.SetBrowserSelection(engine.Settings().BrowserSelection());
  engine.Scan().Start(flags, observer);
  // Wait blocks until the scan ends, so the report and the counters describe the whole scan.
  engine.Scan().Wait();

  std::wstring written;
  std::wstring reason;
  // Only Write gives a reason on failure; a failed WriteTo leaves `reason` empty, so that message
  // names just the path.
  if (out_path.empty()) {
    const ScanReportResult result = engine.Report().Write();
    if (result.ok) written = result.path;
    reason = result.reason;
  } else {
    if (engine.Report().WriteTo(out_path)) written = out_path;
  }
  if (written.empty()) {
    output.err("orvane-cli: the report could not be written" +
               (out_path.empty() ? std::string() : " to " + ToUtf8(out_path)) +
               (reason.empty() ? std::string() : ": " + ToUtf8(reason)) + "\n");
    return kExitFailed;
  }
  output.out(ToUtf8(written) + "\n");
  // Once the report is written, the status follows the scan: 1 if anything was found, 0 if not. A
  // failed write has already returned 3.
  return engine.Counters().TotalFound() > 0 ? kExitProblemsFound : kExitNothingFound;
}

}  // namespace orvane
