/*
 * Runs the command-line front end. RunConsole dispatches on the first argument; the scan command
 * is handled here. During a text scan, ConsoleObserver records the highest section begun and the
 * scan's end under a mutex, and the main thread waits on it. SectionTextPrinter then takes the
 * records added since its last call and prints the counters and lines of each section the scan has
 * moved past. All output passes through OutputBuffer, which hands text to ConsoleOutput in pieces
 * of at most kPiece characters. A JSON scan waits for the whole scan and writes every counter and
 * record at once.
 */
#include "ui/console/console_app.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <mutex>

#include "engine/engine.h"
#include "base/text.h"
#include "base/utf16.h"
#include "ui/console/console_common.h"
#include "ui/console/json_writer.h"

namespace orvane {
namespace {

// Accepts one or two decimal digits below kSectionCount: "07" gives 7, while "", "123", "-1" and "
// 3" are refused. `value` is left untouched on failure.
bool ParseIndex(const std::wstring& text, int* value) {
  if (text.empty() || text.size() > 2) return false;
  int v = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    v = v * 10 + (c - L'0');
  }
  if (v >= kSectionCount) return false;
  *value = v;
  return true;
}

std::string Number(std::int64_t n) { return std::to_string(n); }

// Writes the digits straight into `s` without a temporary string. 24 characters hold any int64
// with its sign, so to_chars always succeeds here.
void AppendDecimalText(std::string& s, std::int64_t n) {
  char digits[24];
  s.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

void PrintJson(CPelluraEngine& engine, const ConsoleOutput& output) {
  OutputBuffer out(output);
  out << "{";
  WriteProblemsJsonMembers(engine, out);
  out << "}\n";
}

int Usage(const ConsoleOutput& output, const std::string& message) { return ConsoleUsageError(output, message); }

}  // namespace

const char kConsoleUsage[] =
    "usage: orvane-cli scan|repair [--sections LIST] [--keep-cookies HOST[,HOST...]] [--json] | "
    "report [--sections LIST] [--out FILE] | backups [--json] | restore SET [--json] | ignored [--json] | "
    "startup [--json] | update [--check] [--server URL] | log [--json] | programs [--json]";

// May be called from the scan's side; output_mutex_ keeps two notices from interleaving on the
// error stream.
void ConsoleObserver::Notice(const std::wstring& text) {
  std::lock_guard<std::mutex> lock(output_mutex_);
  output_->err("orvane-cli: " + ToUtf8(text) + "\n");
}

// begun_ only grows, so a section reported late never moves it back. The notify wakes
// WaitForSectionAfter.
void ConsoleObserver::SectionBegun(std::int32_t section, std::int32_t) {
  std::lock_guard<std::mutex> lock(scan_mutex_);
  begun_ = std::max(begun_, static_cast<int>(section));
  scan_changed_.notify_all();
}

void ConsoleObserver::ScanEnded() {
  std::lock_guard<std::mutex> lock(scan_mutex_);
  ended_ = true;
  scan_changed_.notify_all();
}

// A result no greater than `known` means the wait ended because the scan did, with no newer
// section begun; RunScan stops its loop on that.
int ConsoleObserver::WaitForSectionAfter(int known) {
  std::unique_lock<std::mutex> lock(scan_mutex_);
  scan_changed_.wait(lock, [&] { return begun_ > known || ended_; });
  return begun_;
}

int ConsoleUsageError(const ConsoleOutput& output, const std::string& message) {
  output.err("orvane-cli: " + message + " (" + kConsoleUsage + ")\n");
  return kExitUsage;
}

// args[0] is the command and is skipped. Without --sections every section is on. A repeated
// --sections or --keep-cookies keeps only the last one, since each replaces the whole result. An
// absent --keep-cookies leaves `kept_cookies` empty.
bool ParseScanArguments(const std::vector<std::wstring>& args, SectionFlags* flags, bool* json, std::string* error,
                        std::optional<std::vector<std::wstring>>* kept_cookies) {
  flags->fill(true);
  *json = false;
  kept_cookies->reset();
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == L"--json") {
      *json = true;
    } else if (args[i] == L"--keep-cookies") {
      // A following option is taken as a missing value, so "--keep-cookies --json" is an error
      // rather than a host named "--json".
      if (i + 1 >= args.size() || StartsWith(args[i + 1], L"--")) {
        *error = "--keep-cookies needs host names such as mail.example.com,example.org";
        return false;
      }
      std::vector<std::wstring> hosts;
      // The appended comma ends the last host as well: "a.org,b.org" gives two hosts, each checked
      // by CookieHost.
      for (const std::wstring& text : SplitTerminated(args[++i] + L",", L",")) {
        if (SettingsUseCase::CookieHost(text).empty()) {
          *error = "--keep-cookies: '" + ToUtf8(text) + "' is no host name";
          return false;
        }
        hosts.push_back(text);
      }
      *kept_cookies = SettingsUseCase::CookieHosts(hosts);
    } else if (args[i] == L"--sections") {
      if (i + 1 >= args.size()) {
        *error = "--sections needs a list such as 0,3,13-21";
        return false;
      }
      std::wstring message;
      if (!ParseSectionList(args[++i], flags, &message)) {
        *error = ToUtf8(message);
        return false;
      }
    } else {
      *error = "unknown option " + ToUtf8(args[i]);
      return false;
    }
  }
  return true;
}

// Text that keeps the held total below kPiece is only held. Otherwise the held text goes out
// first, then whole kPiece-sized pieces of `s`, and the remainder is held. With kPiece N, a string
// of 2N+5 characters goes out as two pieces, and 5 characters stay.
OutputBuffer& OutputBuffer::operator<<(std::string_view s) {
  if (text_.size() + s.size() < kPiece) {
    text_ += s;
    return *this;
  }
  Flush();  // what is held goes first, so the order stays
  for (; s.size() >= kPiece; s.remove_prefix(kPiece)) output_->out(std::string(s.substr(0, kPiece)));
  text_.assign(s);
  return *this;
}

// Writes the held text in slices of kPiece characters, then empties it.
void OutputBuffer::Flush() {
  for (std::size_t at = 0; at < text_.size(); at += kPiece) output_->out(text_.substr(at, kPiece));
  text_.clear();
}

// Writes members without the enclosing braces, so callers can place them in an object of their
// own. Problem records are appended straight into the held text, with Wrote called after each
// record.
void WriteProblemsJsonMembers(CPelluraEngine& engine, OutputBuffer& out) {
  out << "\"sections\": [";
  for (int i = 0; i < kSectionCount; ++i) {
    const SectionCounter& c = engine.Counters()[i];
    if (i) out << ", ";
    out << "{\"index\": " + Number(i) + ", \"name\": " + JsonString(SectionReportName(i)) +
               ", \"found\": " + Number(c.Found.load()) + ", \"repaired\": " + Number(c.Repaired.load()) +
               ", \"ignored\": " + Number(c.Ignored.load()) + "}";
  }
  out << "], \"problems\": [";
  const CErrorListEx& list = engine.ScanList();
  CError e;  // read into the same room for every record
  for (std::size_t i = 0; i < list.Count(); ++i) {
    list.Read(i, e);
    std::string& s = out.text();
    if (i) s += ", ";
    s += "{\"ErrorType\": ";
    AppendDecimalText(s, e.ErrorType);
    s += ", \"Section\": ";
    AppendDecimalText(s, e.Section);
    s += ", \"FilePath\": ";
    AppendJsonString(s, e.FilePath);
    s += ", \"Reason\": ";
    AppendJsonString(s, e.Reason);
    s += ", \"ErrorTitle\": ";
    AppendJsonString(s, e.ErrorTitle);
    s += e.KeepEntry ? ", \"KeepEntry\": true" : ", \"KeepEntry\": false";
    s += ", \"Item\": {\"ValueType\": ";
    AppendDecimalText(s, e.Item.ValueType);
    s += ", \"RootKey\": ";
    AppendDecimalText(s, e.Item.RootKey);
    s += ", \"RootKeyName\": ";
    AppendJsonString(s, e.Item.RootKeyName);
    s += ", \"SubKey\": ";
    AppendJsonString(s, e.Item.SubKey);
    s += ", \"ValueName\": ";
    AppendJsonString(s, e.Item.ValueName);
    s += ", \"ValueData\": ";
    AppendJsonString(s, e.Item.ValueData);
    s += ", \"Reserved\": ";
    AppendDecimalText(s, e.Item.Reserved);
    s += "}}";
    out.Wrote();
  }
  out << "]";
}

// taken_ counts the records already consumed, so each call takes only those added since. Records
// of unchosen or out-of-range sections are dropped. Lines collect per section until PrintBefore
// prints them.
void SectionTextPrinter::TakeNewRecords() {
  const CErrorListEx& list = engine_->ScanList();
  for (const std::size_t end = list.Count(); taken_ < end; ++taken_) {
    list.Read(taken_, record_);
    const CError& e = record_;
    if (e.Section < 0 || e.Section >= kSectionCount || !flags_[static_cast<std::size_t>(e.Section)]) continue;
    std::string& line = lines_[static_cast<std::size_t>(e.Section)];
    line += "  ";
    AppendUtf8Text(line, e.ErrorTitle);
    line += ' ';
    AppendUtf8Text(line, e.Reason);
    // Fixed reasons (a missing shortcut, a log file) do not name what they are about.
    if (!e.FilePath.empty() && e.Reason.find(e.FilePath) == std::wstring::npos) {
      line += " [";
      AppendUtf8Text(line, e.FilePath);
      line += ']';
    }
    line += '\n';
  }
}

// printed_ passes every section below `end`, chosen or not, so each section is printed at most
// once. An `end` past kSectionCount is capped. The flush makes a section appear while the scan
// goes on.
void SectionTextPrinter::PrintBefore(int end) {
  for (; printed_ < end && printed_ < kSectionCount; ++printed_) {
    if (!flags_[static_cast<std::size_t>(printed_)]) continue;
    const SectionCounter& c = engine_->Counters()[printed_];
    *out_ << ToUtf8(SectionReportName(printed_)) + ": " + Number(c.Found.load()) + " found, " +
                 Number(c.Repaired.load()) + " repaired, " + Number(c.Ignored.load()) + " ignored\n";
    std::string& text = lines_[static_cast<std::size_t>(printed_)];
    *out_ << text;
    std::string().swap(text);  // its room goes back before the next section's is copied
  }
  out_->Flush();
}

void SectionTextPrinter::PrintTotal() { *out_ << "Total: " + ToUtf8(engine_->Counters().TotalFoundText()) + " found\n"; }

// The one-call form for a scan that has already ended.
void PrintSectionsText(CPelluraEngine& engine, const SectionFlags& flags, OutputBuffer& out) {
  SectionTextPrinter printer(engine, flags, out);
  printer.TakeNewRecords();
  printer.PrintBefore(kSectionCount);
  printer.PrintTotal();
}

namespace {

// The engine lives in its own block, so it is gone before the exit code is returned. `found` is
// read inside it.
int RunScan(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
            std::optional<ScanCheckers> checkers) {
  SectionFlags flags;
  bool json = false;
  std::string error;
  std::optional<std::vector<std::wstring>> kept_cookies;
  if (!ParseScanArguments(args, &flags, &json, &error, &kept_cookies)) return Usage(output, error);
  ConsoleObserver observer(output);
  NoPacing no_pacing;
  int found = 0;
  {
    CPelluraEngine engine(ports, no_pacing, std::move(checkers));
    engine.KeepCookiesOfHosts(kept_cookies);
    engine.SetBrowserSelection(engine.Settings().BrowserSelection());
    engine.Scan().Start(flags, observer);
    if (json) {
      engine.Scan().Wait();
      PrintJson(engine, output);
    } else {
      // Each finished section is printed while the next ones are scanned.
      OutputBuffer out(output);
      SectionTextPrinter printer(engine, flags, out);
      // When section k begins, the sections below it are printed. The first wait, on 0, returns
      // once a later section begins, and then section 0 is printed.
      for (int finished = 0;;) {
        const int now = observer.WaitForSectionAfter(finished);
        if (now <= finished) break;  // the scan ended
        finished = now;
        printer.TakeNewRecords();
        printer.PrintBefore(finished);
      }
      // After the last section or the end, waits for the scan, then takes the remaining records
      // and prints every section not yet printed, followed by the total.
      engine.Scan().Wait();
      printer.TakeNewRecords();
      printer.PrintBefore(kSectionCount);
      printer.PrintTotal();
    }
    found = static_cast<int>(engine.Counters().TotalFound());
  }
  return found > 0 ? kExitProblemsFound : kExitNothingFound;
}

}  // namespace

// "3,13-21" sets 3 and 13 through 21. "5-2" is refused because first > last, and "1-" because its
// empty end is no index. The flags are built apart and copied only on success, so an error leaves
// `flags` as it was.
bool ParseSectionList(const std::wstring& text, SectionFlags* flags, std::wstring* error) {
  SectionFlags result{};
  std::vector<std::wstring> parts = SplitTerminated(text + L",", L",");
  if (text.empty()) {
    *error = L"empty section list";
    return false;
  }
  for (const std::wstring& part : parts) {
    std::size_t dash = part.find(L'-');
    int first = 0, last = 0;
    bool ok = dash == std::wstring::npos
                  ? ParseIndex(part, &first) && (last = first, true)
                  : ParseIndex(part.substr(0, dash), &first) && ParseIndex(part.substr(dash + 1), &last) &&
                        first <= last;
    if (!ok) {
      *error = L"bad section '" + part + L"': sections are numbers 0 to 21";
      return false;
    }
    for (int i = first; i <= last; ++i) result[i] = true;
  }
  *flags = result;
  return true;
}

// Only scan, repair and report take the checkers; the other commands work from the ports alone.
int RunConsole(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
               std::optional<ScanCheckers> checkers) {
  if (args.empty()) return Usage(output, "no command given");
  if (args[0] == L"scan") return RunScan(args, ports, output, std::move(checkers));
  if (args[0] == L"repair") return RunRepairCommand(args, ports, output, std::move(checkers));
  if (args[0] == L"report") return RunReportCommand(args, ports, output, std::move(checkers));
  if (args[0] == L"backups") return RunBackupsCommand(args, ports, output);
  if (args[0] == L"restore") return RunRestoreCommand(args, ports, output);
  if (args[0] == L"ignored") return RunIgnoredCommand(args, ports, output);
  if (args[0] == L"startup") return RunStartupCommand(args, ports, output);
  if (args[0] == L"update") return RunUpdateCommand(args, ports, output);
  if (args[0] == L"log") return RunLogCommand(args, ports, output);
  if (args[0] == L"programs") return RunProgramsCommand(args, ports, output);
  return Usage(output, "unknown command " + ToUtf8(args[0]));
}

}  // namespace orvane
