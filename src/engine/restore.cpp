#include "engine/restore.h"

namespace orvane {

void RestoreUseCase::FindSets(BackupSetObserver& observer) {
  ReportBackupSetsFound(*ports_.files, observer);
}

bool RestoreUseCase::Add(const std::wstring& index_path) {
  for (const BackupSetRow& row : sets_.Rows())
    if (row.path == index_path) return false;
  sets_.Add(index_path);
  return true;
}

}  // namespace orvane
