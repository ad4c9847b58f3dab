#pragma once
// What the console commands share: the observer that replaces the windows, the usage line and
// the way a run's engine is set up.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/silent_observer.h"
#include "platform/ports.h"
#include "scan/error.h"
#include "ui/console/console_app.h"

namespace orvane {

class CPelluraEngine;

extern const char kConsoleUsage[];

// The console's observer of the workers: notices go to standard error; of a scan it follows
// which sections have begun, so that the finished ones can be printed while the scan goes
// on. Progress and the other reports are not shown.
class ConsoleObserver : public SilentObserver {
 public:
  explicit ConsoleObserver(const ConsoleOutput& output) : output_(&output) {}
  void Notice(const std::wstring& text) override;
  void SectionBegun(std::int32_t section, std::int32_t ordinal) override;
  void ScanEnded() override;

  // Waits until a section after `known` has begun or the scan has ended; returns the last
  // section begun. Sections run in order, so every section before it has all its problems.
  int WaitForSectionAfter(int known);

 private:
  const ConsoleOutput* output_;
  std::mutex output_mutex_;
  std::mutex scan_mutex_;
  std::condition_variable scan_changed_;
  int begun_ = 0;
  bool ended_ = false;
};

// Standard output gathered into pieces of some tens of kilobytes: every write costs a system
// call (under Wine also a trip through its console or pipe code), so a scan of hundreds of
// thousands of problems goes out in a few hundred writes instead of one per line. Pieces stay
// well under 64 KiB, which older Windows consoles refuse in one write.
class OutputBuffer {
 public:
  explicit OutputBuffer(const ConsoleOutput& output) : output_(&output) {}
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Append to text(), then call Wrote(), which passes a full piece on.
  std::string& text() { return text_; }
  void Wrote() {
    if (text_.size() >= kPiece) Flush();
  }
  // A long text goes out in pieces straight from where it is.
  OutputBuffer& operator<<(std::string_view s);
  // Passes on what is held, in pieces.
  void Flush();

  static constexpr std::size_t kPiece = 48 * 1024;

 private:
  const ConsoleOutput* output_;
  std::string text_;
};

// Prints "orvane-cli: message (usage)" and returns the usage exit status.
int ConsoleUsageError(const ConsoleOutput& output, const std::string& message);
// "[--sections LIST] [--json]" after the command; false with a message for anything else.
// `kept_cookies` receives the hosts of --keep-cookies HOST[,HOST...] (none without it): the
// cookies the run keeps in place of the setting's list.
bool ParseScanArguments(const std::vector<std::wstring>& args, SectionFlags* flags, bool* json, std::string* error,
                        std::optional<std::vector<std::wstring>>* kept_cookies);
// "sections" and "problems" of the engine, as JSON members (no braces).
void WriteProblemsJsonMembers(CPelluraEngine& engine, OutputBuffer& out);
// One line per flagged section with its counters, then its problems.
void PrintSectionsText(CPelluraEngine& engine, const SectionFlags& flags, OutputBuffer& out);

// The same, a section at a time: records are taken in list order as they arrive, so that a
// scan's sections can be printed while the later ones are still being scanned.
class SectionTextPrinter {
 public:
  SectionTextPrinter(CPelluraEngine& engine, const SectionFlags& flags, OutputBuffer& out)
      : engine_(&engine), flags_(flags), out_(&out) {}
  // Reads the records added to the list since the last call, each once.
  void TakeNewRecords();
  // Prints the flagged sections before `end` not printed yet; each must have all its records
  // taken and its counters final.
  void PrintBefore(int end);
  // "Total: N found".
  void PrintTotal();

 private:
  CPelluraEngine* engine_;
  SectionFlags flags_;
  OutputBuffer* out_;
  std::array<std::string, kSectionCount> lines_;
  std::size_t taken_ = 0;
  int printed_ = 0;
  CError record_;  // read into the same room for every record
};

// The repair, backup and ignored-problem commands.
int RunRepairCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
                     std::optional<ScanCheckers> checkers);
int RunBackupsCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);
int RunRestoreCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);
int RunIgnoredCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);
// The start-up entries of the two Run keys: location, name and command.
int RunStartupCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);
// "report [--sections LIST] [--out FILE]": a scan, then its HTML report.
int RunReportCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
                     std::optional<ScanCheckers> checkers);
// "update [--check] [--server URL]": asks the update server for its version and, without
// --check, downloads, verifies and installs it over the Orvane.exe beside the tool.
int RunUpdateCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);
// The system log of a support report (marked up as sent; --json: both texts).
int RunLogCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);
// The installed programs of the Uninstall keys: name, publisher, size and uninstall command.
int RunProgramsCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output);

}  // namespace orvane
