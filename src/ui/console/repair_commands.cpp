// "orvane-cli repair", "backups", "restore SET" and "ignored": the repair flow of the windows
// without the windows and without pauses.
#include "engine/engine.h"
#include "base/text.h"
#include "base/utf16.h"
#include "ui/console/console_common.h"
#include "ui/console/json_writer.h"

namespace orvane {
namespace {

// Decimal text for the counters in both the JSON and the plain output.
std::string Number(std::int64_t n) { return std::to_string(n); }

// A run: its name, what made it, when, its first index file and the names of all its sets.
std::string SetJson(const BackupSetRow& row) {
  // Each index path contributes its set name, and the names are joined with ", " to fill the
  // "sets" array.
  std::string sets;
  for (const std::wstring& path : row.paths)
    sets += (sets.empty() ? "" : ", ") + JsonString(RestoreUseCase::SetName(path));
  return "{\"name\": " + JsonString(row.run) + ", \"kind\": " + JsonString(row.name) +
         ", \"date\": " + JsonString(row.date) + ", \"path\": " + JsonString(row.path) + ", \"sets\": [" + sets + "]}";
}

// The run name, kind and date, separated by two spaces, one line per run.
std::string SetText(const BackupSetRow& row) {
  return ToUtf8(row.run) + "  " + ToUtf8(row.name) + "  " + ToUtf8(row.date) + "\n";
}

// Only "--json" is allowed after these commands (and their one argument).
bool JsonFlag(const std::vector<std::wstring>& args, std::size_t first, bool* json, std::string* error) {
  *json = false;
  // The arguments before `first` are the command and its own argument; every later one must be
  // --json.
  for (std::size_t i = first; i < args.size(); ++i) {
    if (args[i] != L"--json") {
      *error = "unknown option " + ToUtf8(args[i]);
      return false;
    }
    *json = true;
  }
  return true;
}

// The ports and the console's observer for the length of one command.
class ConsoleRun {
 public:
  // Ports is copied into the run, so the engine built on run.ports() refers to storage that lives
  // as long as the run. The observer keeps a pointer to `output`, which must outlive the run.
  ConsoleRun(const Ports& ports, const ConsoleOutput& output) : ports_(ports), observer_(output) {}
  const Ports& ports() const { return ports_; }
  ConsoleObserver& observer() { return observer_; }

 private:
  Ports ports_;
  ConsoleObserver observer_;
};

}  // namespace

int RunRepairCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output,
                     std::optional<ScanCheckers> checkers) {
  SectionFlags flags;
  bool json = false;
  std::string error;
  std::optional<std::vector<std::wstring>> kept_cookies;
  // Usage errors stop the command before any engine is created.
  if (!ParseScanArguments(args, &flags, &json, &error, &kept_cookies)) return ConsoleUsageError(output, error);
  ConsoleRun run(ports, output);
  NoPacing no_pacing;
  std::int64_t found = 0;
  {
    // The engine lives in this block and is gone before the return; only `found` is carried out of
    // it.
    CPelluraEngine engine(run.ports(), no_pacing, std::move(checkers));
    // When no --keep-cookies was given, this is nullopt and the run keeps the cookies listed in
    // the settings.
    engine.KeepCookiesOfHosts(kept_cookies);
    engine.SetBrowserSelection(engine.Settings().BrowserSelection());
    engine.Scan().Start(flags, run.observer());
    // Start returns at once; Wait blocks until every flagged section is scanned, so the counters
    // read next are final.
    engine.Scan().Wait();
    found = engine.Counters().TotalFound();
    RepairOutcome outcome;
    // With nothing found, no repair runs and `outcome` stays default, so its lists of not-repaired
    // items and sets are empty.
    if (found == 0) {
      engine.Ignored().Clear();  // as the main window does after a scan that found nothing
    } else {
      // Everything found is selected, as when the results window repairs with every box checked.
      engine.Repair().StartSelected(std::vector<bool>(engine.ScanList().Count(), true), run.observer());
      engine.Repair().Wait();
      outcome = engine.Repair().Outcome();
    }
    // Only the sets this repair wrote are listed, added from the outcome rather than reloaded from
    // the backup folder.
    RestoreUseCase sets(run.ports());
    for (const std::wstring& path : outcome.sets) sets.Add(path);

    OutputBuffer out(output);
    if (json) {
      out << "{";
      // The object begins with the engine's "sections" and "problems" members and goes on with the
      // repair's own members.
      WriteProblemsJsonMembers(engine, out);
      out << ", \"found\": " + Number(found) + ", \"repaired\": " + Number(outcome.repaired) +
                 ", \"not_repaired\": [";
      for (std::size_t i = 0; i < outcome.not_repaired.size(); ++i) {
        const NotRepaired& n = outcome.not_repaired[i];
        out << std::string(i ? ", " : "") + "{\"section\": " + Number(n.section) + ", \"item\": " +
                   JsonString(n.display) + ", \"why\": " + JsonString(n.why) + "}";
      }
      out << "], \"sets\": [";
      for (std::size_t i = 0; i < sets.Sets().size(); ++i) out << (i ? ", " : "") + SetJson(sets.Sets()[i]);
      out << "]}\n";
    } else {
      PrintSectionsText(engine, flags, out);
      for (const NotRepaired& n : outcome.not_repaired)
        out << "Not repaired: " + ToUtf8(n.display) + " (" + ToUtf8(n.why) + ")\n";
      // For example, 10 found with 8 repaired and 2 refused prints "Repaired: 8 of 10, not
      // repaired: 2".
      out << "Repaired: " + Number(outcome.repaired) + " of " + Number(found) + ", not repaired: " +
                 Number(static_cast<std::int64_t>(outcome.not_repaired.size())) + "\n";
      if (!sets.Sets().empty()) out << "Backup sets written:\n";
      for (const BackupSetRow& row : sets.Sets()) out << "  " + SetText(row);
    }
  }
  // The status follows the scan, not the repair: 1 whenever anything was found, even if all of it
  // was repaired.
  return found > 0 ? kExitProblemsFound : kExitNothingFound;
}

int RunBackupsCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  bool json = false;
  std::string error;
  if (!JsonFlag(args, 1, &json, &error)) return ConsoleUsageError(output, error);
  ConsoleRun run(ports, output);
  RestoreUseCase sets(run.ports());
  // The list is read from the stored backups before it is printed.
  sets.Reload();
  if (json) {
    std::string s = "[";
    for (std::size_t i = 0; i < sets.Sets().size(); ++i) s += (i ? ", " : "") + SetJson(sets.Sets()[i]);
    output.out(s + "]\n");
  } else {
    if (sets.Sets().empty()) output.out("No backups.\n");
    for (const BackupSetRow& row : sets.Sets()) output.out(SetText(row));
  }
  // Status 1 means at least one backup set exists, and 0 means none.
  return sets.Sets().empty() ? kExitNothingFound : kExitProblemsFound;
}

int RunRestoreCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  // The set's name must come first; a first argument such as --json counts as a missing name.
  if (args.size() < 2 || StartsWith(args[1], L"--")) return ConsoleUsageError(output, "restore needs the name of a backup set");
  bool json = false;
  std::string error;
  if (!JsonFlag(args, 2, &json, &error)) return ConsoleUsageError(output, error);
  ConsoleRun run(ports, output);
  RestoreUseCase sets(run.ports());
  sets.Reload();
  int row = -1;
  // A row by its run's name, or by the name or index file of one of its sets.
  for (std::size_t i = 0; i < sets.Sets().size() && row < 0; ++i) {
    const BackupSetRow& candidate = sets.Sets()[i];
    if (EqualsNoCase(candidate.run, args[1])) row = static_cast<int>(i);
    for (const std::wstring& path : candidate.paths)
      if (EqualsNoCase(RestoreUseCase::SetName(path), args[1]) || EqualsNoCase(path, args[1])) row = static_cast<int>(i);
  }
  if (row < 0) return ConsoleUsageError(output, "no backup set named " + ToUtf8(args[1]) + " (see orvane-cli backups)");
  // A copy: the name, kind and paths used after Restore come from this copy, however Restore
  // changes the list.
  const BackupSetRow set = sets.Sets()[static_cast<std::size_t>(row)];
  RestoreOutcome outcome;
  // The returned message is printed as it is in text mode and sent as "message" in JSON.
  std::wstring message = sets.Restore(row, &outcome);
  bool deleted = true;
  // True only if no index path of the set can be read any more; a set with no paths counts as
  // deleted.
  for (const std::wstring& path : set.paths) deleted = deleted && run.ports().files->GetAttributes(path) == kInvalidAttributes;
  if (json) {
    output.out("{\"name\": " + JsonString(set.run) + ", \"kind\": " + JsonString(set.name) +
               ", \"restored\": " + Number(outcome.restored) + ", \"set_aside\": " + Number(outcome.set_aside) +
               ", \"failed\": " + Number(outcome.failed) + ", \"complete\": " + (outcome.Complete() ? "true" : "false") +
               ", \"deleted\": " + (deleted ? "true" : "false") + ", \"message\": " + JsonString(message) + "}\n");
  } else {
    output.out(ToUtf8(message) + "\n");
  }
  // 0 only for a complete restore; anything set aside or failed gives 1.
  return outcome.Complete() ? kExitNothingFound : kExitProblemsFound;
}

int RunIgnoredCommand(const std::vector<std::wstring>& args, const Ports& ports, const ConsoleOutput& output) {
  bool json = false;
  std::string error;
  if (!JsonFlag(args, 1, &json, &error)) return ConsoleUsageError(output, error);
  ConsoleRun run(ports, output);
  NoPacing no_pacing;
  CPelluraEngine engine(run.ports(), no_pacing);
  // Reads the stored unresolved problems into the engine's list and counters, which the printing
  // below then reads.
  LoadedProblems loaded = engine.Ignored().Load();
  // Lines that could not be read are only counted; they are reported on standard error through the
  // observer.
  if (loaded.set_aside > 0)
    run.observer().Notice(Decimal(loaded.set_aside) + L" line(s) of the unresolved-problems file could not be "
                                                           L"read for sure and were left out");
  OutputBuffer out(output);
  if (json) {
    out << "{";
    WriteProblemsJsonMembers(engine, out);
    out << ", \"set_aside\": " + Number(loaded.set_aside) + "}\n";
  } else {
    SectionFlags flags{};
    // Only sections holding loaded problems are printed. For example, with problems in sections 2
    // and 5, just those two lines and their problems appear.
    for (int i = 0; i < kSectionCount; ++i) flags[i] = engine.Counters()[i].Found.load() > 0;
    PrintSectionsText(engine, flags, out);
  }
  // 1 when at least one problem was loaded, otherwise 0.
  return loaded.loaded > 0 ? kExitProblemsFound : kExitNothingFound;
}

}  // namespace orvane
