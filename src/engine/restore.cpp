/*
 * Lists backup sets by row and restores a row either at once or on a worker thread. The worker
 * stores result_ before clearing running_ and telling the observer. FinishRestore then joins the
 * thread and applies result_ to the recorded row. Until then restoring_row_ stays set, so Clear,
 * Delete and new restores leave the rows alone.
 */
#include "engine/restore.h"

#include "base/text.h"
#include "core/file_services.h"

namespace orvane {

std::wstring RestoreUseCase::SetName(const std::wstring& index_path) {
  std::wstring name = FileNameOf(index_path);
  // The ending is compared in lower case, but the name keeps its case: "Set1.DAT" gives "Set1".
  return EndsWith(ToLower(name), L".dat") ? name.substr(0, name.size() - 4) : name;
}

void RestoreUseCase::Clear() {
  if (!Unfinished()) sets_ = CBackupSetList(ports_);
}

void RestoreUseCase::FindSets(BackupSetObserver& observer) {
  ReportBackupSetsFound(*ports_.files, observer);
}

bool RestoreUseCase::Add(const std::wstring& index_path) {
  for (const BackupSetRow& row : sets_.Rows())
    for (const std::wstring& path : row.paths)
      if (path == index_path) return false;
  sets_.Add(index_path);
  return true;
}

bool RestoreUseCase::StartRestore(int row, RestoreObserver& observer) {
  if (Unfinished() || !sets_.Valid(row)) return false;
  worker_.Join();  // the last restore's thread, finished
  restoring_row_ = row;
  running_.store(true);
  // The worker gets its own copy of the paths: the list stays the window's.
  std::vector<std::wstring> paths = sets_.Rows()[static_cast<std::size_t>(row)].paths;
  worker_.Launch([this, paths = std::move(paths), &observer] {
    result_ = RestoreSets(ports_, paths, &observer);
    running_.store(false);
    observer.RestoreEnded();
  });
  return true;
}

std::wstring RestoreUseCase::FinishRestore(int* row, RestoreOutcome* outcome) {
  if (row) *row = -1;
  // Returns "" with row -1 while the worker runs or when no restore was started.
  if (Restoring() || restoring_row_ < 0) return L"";
  worker_.Join();
  const int restored = restoring_row_;
  restoring_row_ = -1;
  if (row) *row = restored;
  if (outcome) *outcome = result_.outcome;
  return sets_.Restored(restored, result_);
}

}  // namespace orvane
