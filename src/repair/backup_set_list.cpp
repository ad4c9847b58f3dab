/*
 * Finds backup sets by their index files, names and dates the rows the restore window lists, and
 * restores or deletes a row's sets. A row groups the sets of one run, matched by the run that
 * BackupSetOriginOf reports. Reload and Add build rows; Restore runs RestoreSets, and Restored
 * applies its result, removing the row or keeping only the sets that did not come back whole.
 */
#include "repair/backup_set_list.h"

#include <cwchar>

#include "core/file_finder.h"
#include "core/file_services.h"
#include "base/text.h"
#include "repair/backup_store.h"

namespace orvane {
namespace {

// Indexed by LocalDateTime::weekday, with 0 for Sunday.
const wchar_t* const kWeekdays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};
// Indexed by month - 1, so month 1 is January.
const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};

}  // namespace

const wchar_t kRestoreNoSelection[] = L"Please make a single selection first.";
const wchar_t kDeleteNoSelection[] = L"Please make a selection first.";
const wchar_t kRestoreDone[] = L"A previous registry configuration has been successfully restored.";

std::vector<std::wstring> FindBackupSetPaths(FilePort& files) {
  CFileFinder finder(files);
  finder.FindFiles(BackupRoot(files), L"*.dat", /*recurse=*/false);
  std::vector<std::wstring> paths;
  for (const std::wstring& path : finder.Found())
    if (!EndsWith(path, L"\\")) paths.push_back(path);  // a folder named like an index file
  return paths;
}

void ReportBackupSetsFound(FilePort& files, BackupSetObserver& observer) {
  for (const std::wstring& path : FindBackupSetPaths(files)) observer.BackupSetFound(path);
}

// The maker decides first. For other makers, Junk and Internet kinds count as cleaning and every
// other kind as registry, so {Registry, Junk} gives "Repair and cleaning" and an empty list gives
// "Registry repair".
std::wstring BackupRunTitle(BackupMaker maker, const std::vector<BackupKind>& kinds) {
  if (maker == BackupMaker::StartupManager) return L"Startup manager";
  if (maker == BackupMaker::CustomSolution) return L"Custom solution";
  bool registry = false, cleaning = false;
  for (BackupKind kind : kinds) {
    if (kind == BackupKind::Junk || kind == BackupKind::Internet) cleaning = true;
    else registry = true;
  }
  if (registry && cleaning) return L"Repair and cleaning";
  return cleaning ? L"Junk and internet cleaning" : L"Registry repair";
}

std::wstring BackupSetName(const std::wstring& index_path) {
  const BackupSetOrigin origin = BackupSetOriginOf(index_path);
  return BackupRunTitle(origin.maker, {origin.kind});
}

std::wstring BackupDateText(const LocalDateTime& t) {
  // A weekday or month out of range prints as an empty name.
  const wchar_t* weekday = t.weekday >= 0 && t.weekday < 7 ? kWeekdays[t.weekday] : L"";
  const wchar_t* month = t.month >= 1 && t.month <= 12 ? kMonths[t.month - 1] : L"";
  wchar_t buffer[96];
  // Day, hour and minute are padded to two digits and the year to four, so day 5 at 9:07 prints as
  // "05" and "09:07".
  std::swprintf(buffer, 96, L"%ls, %ls %02d, %04d %02d:%02d", weekday, month, t.day, t.year, t.hour, t.minute);
  return buffer;
}

namespace {

// The message after a restore: done, or what was kept and why.
std::wstring RestoreMessage(const RestoreOutcome& result) {
  if (result.Complete()) return kRestoreDone;
  // Everything not written back: each entry set aside or failed, plus one for a torn set.
  int left = result.set_aside + result.failed + (result.torn ? 1 : 0);
  if (!result.read) return L"The backup could not be read. It has been kept.";
  std::wstring message = L"The backup could not be restored in full: " + Decimal(left) +
                         L" of its entries could not be read or written back. The backup has been kept.";
  // The first reasons say what to look at; the rest only how many more there are.
  constexpr std::size_t kReasonsShown = 5;
  // With 7 reasons, 5 are listed and then "... and 2 more."
  for (std::size_t i = 0; i < result.refused.size() && i < kReasonsShown; ++i) message += L"\n" + result.refused[i];
  if (result.refused.size() > kReasonsShown)
    message += L"\n... and " + Decimal(static_cast<int>(result.refused.size() - kReasonsShown)) + L" more.";
  return message;
}

void AddUp(RestoreOutcome& sum, RestoreOutcome&& part, bool first) {
  // On the first part, the sum's own read flag is ignored, so the result is the AND of all the
  // parts' read flags.
  sum.read = (first || sum.read) && part.read;
  sum.restored += part.restored;
  sum.set_aside += part.set_aside;
  sum.failed += part.failed;
  sum.torn = sum.torn || part.torn;
  for (std::wstring& why : part.refused) sum.refused.push_back(std::move(why));
}

}  // namespace

SetsRestored RestoreSets(const Ports& ports, const std::vector<std::wstring>& index_paths, RestoreObserver* observer) {
  FilePort& files = *ports.files;
  // Internet sets carry no copies: nothing of theirs is written back, nor counted.
  auto writes_back = [](const std::wstring& path) { return BackupSetOriginOf(path).kind != BackupKind::Internet; };
  // The total is counted up front only when an observer watches, so progress runs from 0 up to it.
  std::int32_t total = 0, done = 0;
  if (observer) {
    for (const std::wstring& path : index_paths)
      if (writes_back(path)) total += CountBackupRecords(files, path);
    observer->RestoreProgress(0, total);
  }
  RecordHandled handled;
  if (observer) handled = [&] { observer->RestoreProgress(++done, total); };
  SetsRestored result;
  bool first = true;
  for (const std::wstring& path : index_paths) {
    RestoreOutcome part;
    switch (BackupSetOriginOf(path).kind) {
      case BackupKind::Junk:
      case BackupKind::Shortcut: part = RestoreFiles(files, path, handled); break;
      case BackupKind::Internet: part.read = true; break;  // browser traces are not kept
      case BackupKind::Registry: part = RestoreRegistry(files, *ports.registry, path, handled); break;
    }
    // Only a set that came back whole is deleted; the others are returned in kept.
    if (part.Complete()) DeleteBackupSet(files, path);
    else result.kept.push_back(path);
    AddUp(result.outcome, std::move(part), first);
    first = false;
  }
  result.message = RestoreMessage(result.outcome);
  return result;
}

void CBackupSetList::Reload() {
  rows_.clear();
  // Clearing first drops sets that vanished from disk and adds each found set once.
  for (const std::wstring& path : FindBackupSetPaths(*ports_.files)) Add(path);
}

void CBackupSetList::Add(const std::wstring& index_path) {
  const BackupSetOrigin origin = BackupSetOriginOf(index_path);
  for (BackupSetRow& row : rows_) {
    // Rows are matched by run. A new set joins the first row of its run, and that row's title is
    // recomputed from the kinds of all its sets.
    if (row.run != origin.run) continue;
    row.paths.push_back(index_path);
    std::vector<BackupKind> kinds;
    for (const std::wstring& path : row.paths) kinds.push_back(BackupSetOriginOf(path).kind);
    row.name = BackupRunTitle(origin.maker, kinds);
    return;
  }
  std::int64_t created = 0;  // the start of 1970 when the time cannot be had
  if (!ports_.files->CreationTime(index_path, &created)) created = 0;
  rows_.push_back(BackupSetRow{index_path, {index_path}, origin.run, BackupRunTitle(origin.maker, {origin.kind}),
                               BackupDateText(ports_.clock->ToLocal(created))});
}

int CBackupSetList::ItemCount(int row) const {
  if (!Valid(row)) return 0;
  int count = 0;
  // Internet sets are skipped, matching what RestoreSets counts as written back.
  for (const std::wstring& path : rows_[static_cast<std::size_t>(row)].paths)
    if (BackupSetOriginOf(path).kind != BackupKind::Internet) count += CountBackupRecords(*ports_.files, path);
  return count;
}

std::wstring CBackupSetList::Restore(int row, RestoreOutcome* outcome) {
  if (!Valid(row)) return kRestoreNoSelection;
  // Runs without an observer, so no progress is reported.
  const SetsRestored result = RestoreSets(ports_, rows_[static_cast<std::size_t>(row)].paths);
  if (outcome) *outcome = result.outcome;
  return Restored(row, result);
}

std::wstring CBackupSetList::Restored(int row, const SetsRestored& result) {
  if (!Valid(row)) return result.message;
  BackupSetRow& set = rows_[static_cast<std::size_t>(row)];
  // When every set came back whole the row goes; otherwise the row keeps only the kept sets, and
  // the first of them becomes its path.
  if (result.kept.empty()) {
    RemoveRow(row);
  } else {
    set.paths = result.kept;
    set.path = set.paths.front();
  }
  return result.message;
}

std::wstring CBackupSetList::Delete(int row) {
  if (!Valid(row)) return kDeleteNoSelection;
  // Every set is deleted, whatever each deletion returns, and the row goes with them.
  for (const std::wstring& path : rows_[static_cast<std::size_t>(row)].paths) DeleteBackupSet(*ports_.files, path);
  RemoveRow(row);
  return L"";
}

// Callers check Valid first; the indexes of the rows after it shift down by one.
void CBackupSetList::RemoveRow(int row) { rows_.erase(rows_.begin() + row); }

}  // namespace orvane
