#include "repair/repair_thread.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/file_services.h"
#include "base/text.h"
#include "base/utf16.h"
#include "repair/browser_traces.h"
#include "repair/backup_store.h"
#include "repair/emptied_folders.h"
#include "repair/ignored_problems_file.h"
#include "repair/record_reader.h"
#include "repair/repair_actions.h"
#include "repair/repair_log.h"
#include "scan/browser_table.h"
#include "scan/error_line.h"
#include "scan/sections.h"

namespace orvane {

namespace {

// The display text of RepairDisplayText, written over `out` so that its room is reused.
void DisplayTextInto(const CError& p, std::wstring& out) {
  out.clear();
  switch (static_cast<ErrorType>(p.ErrorType)) {
    case ErrorType::File:
    case ErrorType::RecycleBin: out += p.FilePath; return;
    case ErrorType::RegistryValue:
      out.append(p.Item.RootKeyName).append(1, L'\\').append(p.Item.SubKey).append(1, L'\\').append(p.Item.ValueName);
      return;
    case ErrorType::RegistryKey: out.append(p.Item.RootKeyName).append(1, L'\\').append(p.Item.SubKey); return;
  }
}

}  // namespace

std::wstring RepairDisplayText(const CError& p) {
  std::wstring text;
  DisplayTextInto(p, text);
  return text;
}

namespace {

struct SetState {
  BackupSet set;
  bool opened = false;  // OpenBackupSet has been asked
  bool broken = false;  // a record could not be written: nothing more goes into this set
  bool unflushed = false;  // records were appended after its last flush
  std::wstring last_subfolder;  // copies past the first 100 go into subfolders, made in turn
};

struct Prepared {
  CError problem;  // read once per run, for both the record and the removal
  BackupKind kind = BackupKind::Registry;
  RemovalPlan plan;
  std::wstring copy_path;

  // Ready for the next batch; the copy path keeps its room.
  void Reset() {
    kind = BackupKind::Registry;
    plan = RemovalPlan{};
    copy_path.clear();
  }
};

// One run's state: the sets it opened, its copy counter, what it prepared ahead.
class RepairRun {
 public:
  RepairRun(const Ports& ports, RepairObserver& observer, SectionCounters& counters,
            CRegistryItemListEx& repaired_entries, BrowserCleaning& browsers, RepairOutcome& outcome)
      : ports_(ports), observer_(observer), counters_(counters), repaired_entries_(repaired_entries), browsers_(browsers),
        outcome_(outcome), emptied_(ports) {}

  // Decides, then writes and flushes the records of problems [first, end) of the list.
  void PrepareBatch(const CErrorListEx& list, std::size_t first, std::size_t end) {
    keys_.Clear();  // the keys of the last batch
    prepared_.resize(end - first);
    for (Prepared& p : prepared_) p.Reset();
    first_ = first;
    for (std::size_t i = first; i < end; ++i) {
      Prepared& p = prepared_[i - first];
      list.Read(i, p.problem);
      Prepare(p.problem, p);
    }
    WriteRecords();
  }

  int SectionOf(std::size_t index) const { return prepared_[index - first_].problem.Section; }

  // Records written without a flush reach the disk before the run says it is done.
  void FlushSets() {
    for (SetState& state : sets_)
      if (state.unflushed && ports_.files->FlushFile(state.set.index_path) == kOk) state.unflushed = false;
  }

  // The folders that the run's own deletions left empty go when the run ends.
  void RemoveEmptiedFolders() { emptied_.RemoveEmpty(); }

  // The repair log failed to take this run's records: what was only recorded is still in the
  // registry and the next scan would find it, so it counts as not repaired and is kept.
  void RecordsLost() {
    for (NotRepaired& n : recorded_only_) {
      n.why = L"the repair log could not be written";
      counters_[n.section].Repaired.fetch_sub(1);
      --outcome_.repaired;
      outcome_.not_repaired.push_back(std::move(n));
    }
    recorded_only_.clear();
  }

  // The folder part of a path, as FolderOf takes it.
  static std::wstring_view FolderPart(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring_view() : std::wstring_view(path).substr(0, slash);
  }

  void Repair(std::size_t index) {
    Prepared& prepared = prepared_[index - first_];
    const CError& p = prepared.problem;
    const std::wstring& display = DisplayOf(p);
    observer_.RepairingItem(display);
    RemovalResult result{false, prepared.plan.why};
    if (prepared.plan.readiness != Readiness::Refuse) {
      browsers_.CleanSection(p.Section);
      // A locked database of one browser profile keeps back that profile's problems only.
      const bool browsers_clean = browsers_.TraceRemoved(p.Section, p.ErrorTitle);
      if (prepared.plan.readiness == Readiness::AlreadyGone) result = {true, L""};
      // An address or a row has no action of its own: the section's cleaners removed it.
      else if (IsBrowserTrace(p) && !NamesAFile(p.FilePath)) result = {true, L""};
      // A cache file is deleted by the section's cleaner too; only one it left is deleted
      // here. What the cleaner says it deleted needs no look at all (under Wine a look at
      // each of 20,000 files costs most of a second); otherwise looking costs less than a
      // delete that fails.
      else if (IsBrowserTrace(p) && browsers_.FileRemoved(p.Section, p.FilePath)) result = {true, L""};
      else if (IsBrowserTrace(p) && ports_.files->GetAttributes(p.FilePath) == kInvalidAttributes) result = {true, L""};
      else result = CarryOutRemoval(ports_, repaired_entries_, p, prepared.copy_path, &keys_);
      if (result.done && !browsers_clean) result = {false, L"a browser cleaner could not remove every trace"};
    }
    if (result.done) {
      emptied_.Removed(p);
      counters_[p.Section].Repaired.fetch_add(1);
      ++outcome_.repaired;
      const auto type = static_cast<ErrorType>(p.ErrorType);
      if (p.KeepEntry && (type == ErrorType::RegistryValue || type == ErrorType::RegistryKey))
        recorded_only_.push_back(NotRepaired{display, L"", p.Section, KeptProblemLine(p)});
    } else {
      outcome_.not_repaired.push_back(NotRepaired{display, result.why, p.Section, KeptProblemLine(p)});
    }
  }

 private:
  // The display text: the problem's own path, or built in display_.
  const std::wstring& DisplayOf(const CError& p) {
    auto type = static_cast<ErrorType>(p.ErrorType);
    if (type == ErrorType::File || type == ErrorType::RecycleBin) return p.FilePath;
    DisplayTextInto(p, display_);
    return display_;
  }

  SetState& SetOf(BackupKind kind) {
    SetState& state = sets_[static_cast<std::size_t>(kind)];
    if (!state.opened) {
      state.opened = true;
      state.set = OpenBackupSet(*ports_.files, *ports_.clock, backup_run_, BackupKindName(kind));
      if (state.set.IsOpen()) outcome_.sets.push_back(state.set.index_path);
    }
    return state;
  }

  void Prepare(const CError& p, Prepared& out) {
    out.kind = BackupKindOfSection(p.Section);
    SetState& state = SetOf(out.kind);
    out.plan = PlanRemoval(*ports_.registry, p, out.kind, &keys_);
    if (out.plan.readiness != Readiness::Remove) return;
    if (!state.set.IsOpen() || state.broken) {
      const std::wstring& why = state.set.refusal;
      out.plan = {Readiness::Refuse,
                  L"no backup could be written to " + BackupRoot(*ports_.files) + (why.empty() ? L"" : L": " + why)};
      return;
    }
    // The copy folder was made for this set and only this run numbers its copies, so every
    // number names a free place; a move never replaces a file that is there all the same.
    if (GetsFileCopy(p) && !EndsWith(p.FilePath, L"\\")) {
      out.copy_path = CopyPathOf(state.set.copy_folder, ++copy_counter_);
      // A subfolder that cannot be made leaves its files where they are: their moves fail.
      std::wstring_view folder = FolderPart(out.copy_path);
      if (folder != state.set.copy_folder && folder != state.last_subfolder) {
        state.last_subfolder = folder;
        ports_.files->CreateFolder(state.last_subfolder);
      }
    }
    record_.clear();
    AppendBackupRecordText(p, out.copy_path, record_);
    if (!RecordReadsBack(p, record_, out.copy_path)) {
      if (!IsBrowserTrace(p) || NamesAFile(p.FilePath)) {
        out.plan = {Readiness::Refuse, L"its backup record could not be read back for sure"};
        return;
      }
      // An address or a row is never written back: its record only tells what went.
      record_.clear();
      AppendTraceNoteRecord(p, record_);
    }
    AppendUtf16le(record_, pending_[static_cast<std::size_t>(out.kind)]);
  }

  // A removal the record must reach the disk before: everything but the traces of a browser
  // section whose cleaners have already run (they removed every trace of the section at once,
  // so nothing of theirs is left to remove after the record).
  bool RemovalAhead(const Prepared& p) const {
    return p.plan.readiness == Readiness::Remove && !(IsBrowserTrace(p.problem) && browsers_.HasRun(p.problem.Section));
  }

  // One append per set, and one flush when a removal of the batch waits for it; a set that
  // fails refuses its problems of the batch.
  void WriteRecords() {
    for (int k = 0; k < kBackupKindCount; ++k) {
      BackupKind kind = static_cast<BackupKind>(k);
      std::vector<std::uint8_t>& bytes = pending_[static_cast<std::size_t>(k)];
      if (bytes.empty()) continue;
      SetState& state = sets_[static_cast<std::size_t>(k)];
      Status written = ports_.files->AppendFile(state.set.index_path, bytes);
      bytes.clear();
      const bool wait_for_disk = std::any_of(prepared_.begin(), prepared_.end(),
                                             [&](const Prepared& p) { return p.kind == kind && RemovalAhead(p); });
      if (written == kOk && wait_for_disk) written = ports_.files->FlushFile(state.set.index_path);
      if (written == kOk) {
        state.unflushed = !wait_for_disk;  // a flush covers what earlier batches appended too
        continue;
      }
      state.broken = true;
      for (Prepared& p : prepared_)
        if (p.kind == kind && p.plan.readiness == Readiness::Remove)
          p.plan = {Readiness::Refuse, L"its backup could not be written (error " + Decimal(written) + L")"};
    }
  }

  const Ports& ports_;
  RepairObserver& observer_;
  SectionCounters& counters_;
  // This run's problems that were only recorded in the repair log, not removed.
  std::vector<NotRepaired> recorded_only_;
  CRegistryItemListEx& repaired_entries_;
  BrowserCleaning& browsers_;
  RepairOutcome& outcome_;
  BackupRun backup_run_{BackupMaker::Repair};  // the sets of one run list as one row
  std::array<SetState, kBackupKindCount> sets_{};
  int copy_counter_ = 0;
  std::vector<Prepared> prepared_;
  std::size_t first_ = 0;
  std::wstring record_;   // the record being checked
  std::array<std::vector<std::uint8_t>, kBackupKindCount> pending_;  // per set: this batch's records, encoded
  std::wstring display_;  // the current problem's display text
  OpenKeys keys_{*ports_.registry};
  EmptiedFolders emptied_;
};

}  // namespace

CRepairErrorsThread::CRepairErrorsThread(const Ports& ports, RepairObserver& observer, SectionCounters& counters,
                                         CRegistryItemListEx& repaired_entries, RepairPacing& pacing,
                                         BrowserCleaners cleaners)
    : ports_(ports), observer_(&observer), counters_(&counters), repaired_entries_(&repaired_entries), pacing_(&pacing),
      cleaners_(std::move(cleaners)) {}

CRepairErrorsThread::~CRepairErrorsThread() { Wait(); }

void CRepairErrorsThread::Start() {
  waited_.store(false);
  Running.store(1);
  thread_.Launch([this] { Run(); });
}

void CRepairErrorsThread::Stop() {
  RequestStop();
  Wait();
}

void CRepairErrorsThread::RequestStop() {
  Running.store(0);
  // Only a run not yet waited for can be pausing; the pacing of one that was may be gone.
  // (The repair thread itself may ask, from an observer: hence a flag of its own.)
  if (!waited_.load()) pacing_->Interrupt();
}

void CRepairErrorsThread::Wait() {
  thread_.Join();
  waited_.store(true);
}

void CRepairErrorsThread::Run() {
  if (Prelude) Prelude();
  CErrorListEx list = Problems ? *Problems : CErrorListEx();  // the engine's list stays as it is
  observer_->RepairBegun(Limit);
  const std::size_t count = std::min<std::size_t>(Limit > 0 ? static_cast<std::size_t>(Limit) : 0, list.Count());
  pacing_->Begin(static_cast<std::int64_t>(count));
  BrowserCleaning browsers(cleaners_, BrowserSelection);
  RepairRun run(ports_, *observer_, *counters_, *repaired_entries_, browsers, outcome_);

  // The cache cleaners delete file after file and wait on the file system far more than on
  // this thread, so from the first browser problem on they run beside the other browser
  // sections' cleaners and records. Like every browser cleaner they take all of the section's
  // traces at once, whose records say what went (a cache file has no copy to write back).
  constexpr int kCacheSection = static_cast<int>(Section::InternetCache);
  bool ahead_considered = false;
  std::size_t prepared_end = 0;
  for (std::size_t i = 0; i < count && Running.load() != 0; ++i) {
    if (i == prepared_end) {
      prepared_end = std::min(count, i + std::max<std::size_t>(BatchSize, 1));
      run.PrepareBatch(list, i, prepared_end);
    }
    if (!ahead_considered && IsBrowserSection(run.SectionOf(i))) {
      ahead_considered = true;
      if (list.HoldsSection(kCacheSection, i, count)) browsers.StartAhead(kCacheSection);
    }
    run.Repair(i);
    outcome_.handled = static_cast<std::int32_t>(i + 1);
    observer_->RepairProgress(outcome_.handled);
    pacing_->AfterProblem();
  }

  Running.store(0);
  browsers.Stop();  // a stopped run leaves the rest of a cache it had not reached
  run.FlushSets();
  run.RemoveEmptiedFolders();
  if (!SaveRepairedEntries(*ports_.files, *repaired_entries_)) run.RecordsLost();
  std::vector<std::wstring> lines;
  for (const NotRepaired& n : outcome_.not_repaired) {
    lines.push_back(n.line);
    (*counters_)[n.section].Ignored.fetch_add(1);
  }
  // The problems a stop kept the run from reaching were chosen, not refused: they stay for
  // a later repair like the unselected ones.
  const auto handled = static_cast<std::size_t>(outcome_.handled);
  outcome_.stopped = handled < count;
  CError unreached;
  for (std::size_t i = handled; i < count; ++i) {
    list.Read(i, unreached);
    lines.push_back(KeptProblemLine(unreached));
    (*counters_)[unreached.Section].Ignored.fetch_add(1);
    ++outcome_.unreached;
  }
  if (!lines.empty()) AppendIgnoredLines(*ports_.files, *ports_.registry, lines);
  if (!outcome_.stopped) pacing_->AtEnd();  // a stopped run ends at once
  observer_->RepairCompleted(static_cast<std::int32_t>(outcome_.not_repaired.size()));
}

}  // namespace orvane
