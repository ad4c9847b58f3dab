// "orvane-cli update": the update check and download of the windows, on the same threads,
// for the Orvane.exe in the tool's own folder.
#include "base/utf16.h"
#include "engine/engine.h"
#include "ui/console/console_common.h"

namespace orvane {
namespace {

// 1 also when no version could be learnt: "up to date" is said only when the server said so.
enum UpdateExit { kUpdated = 0, kRefused = 1 };

}  // namespace

int RunUpdateCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  bool check_only = false;
  // The server comes from the settings in the registry. --server replaces it, and with several the
  // last one counts.
  UpdateServer server = UpdateServerFromSettings(*ports.registry);
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == L"--check") {
      check_only = true;
    } else if (args[i] == L"--server") {
      // A missing or unparsable address ends the command with the usage status; nothing is
      // checked.
      if (i + 1 >= args.size() || !ParseUpdateServer(args[i + 1], &server))
        return ConsoleUsageError(output, "--server needs an address such as http://127.0.0.1:8080");
      // Skips the address that was just read.
      ++i;
    } else {
      return ConsoleUsageError(output, "unknown option " + ToUtf8(args[i]));
    }
  }
  ConsoleObserver observer(output);
  NoPacing no_pacing;
  CPelluraEngine engine(ports, no_pacing);
  UpdateUseCase& update = engine.Update();
  // Read before any download, so the messages can name the file that would be replaced.
  const std::wstring program = update.UpdateProgramBesideThisOne();
  const std::wstring current = update.InstalledVersion();
  output.out("Installed version: " + ToUtf8(current) + "\n");

  update.SetServer(server);
  update.StartCheck(observer);
  // Blocks until the check thread has finished, so its result can be read next.
  update.WaitForCheck();
  const VersionCheck& found = update.CheckThread()->Result();
  // A failed check and a missing version both end with status 1 and a message on standard error
  // naming the server as host:port.
  if (found.result == CheckResult::CheckFailed) {
    std::string reason = ToUtf8(CheckProblemText(found.problem));
    if (found.problem == CheckProblem::ErrorStatus) reason += " (HTTP status " + std::to_string(found.status) + ")";
    output.err("orvane-cli: could not check for updates at " + ToUtf8(server.host) + ":" +
               std::to_string(server.port) + ": " + reason + "\n");
    return kRefused;
  }
  if (found.result == CheckResult::NoAnswer) {
    output.err("orvane-cli: the update server " + ToUtf8(server.host) + ":" + std::to_string(server.port) +
               " gave no version\n");
    return kRefused;
  }
  output.out("Server version: " + ToUtf8(found.server_text) + "\n");
  // Up to date is reported only on the server's own NoUpdate answer.
  if (found.result == CheckResult::NoUpdate) {
    output.out("Orvane is up to date.\n");
    return kUpdated;
  }
  // --check ends here with status 0 even though a newer version exists.
  if (check_only) {
    output.out("A new version is available.\n");
    return kUpdated;
  }
  update.StartDownload(observer);
  update.WaitForDownload();
  const CDownloadAppNewVersion& download = *update.DownloadThread();
  // The reason is printed for every failure. NotNewer adds the signed and installed versions, and
  // only refused releases add the line that the program was left unchanged.
  if (!download.Installed()) {
    std::string reason = ToUtf8(DownloadFailureText(download.Failure()));
    if (download.Failure() == DownloadFailure::NotNewer)
      reason += " (signed version " + ToUtf8(download.SignedVersion()) + ", installed " + ToUtf8(current) + ")";
    output.err("orvane-cli: " + reason + "\n");
    if (IsRefusedRelease(download.Failure())) output.err("orvane-cli: " + ToUtf8(program) + " was left unchanged.\n");
    return kRefused;
  }
  output.out("Installed the new version as " + ToUtf8(program) + " (" + std::to_string(download.Received()) +
             " bytes).\n");
  return kUpdated;
}

}  // namespace orvane
