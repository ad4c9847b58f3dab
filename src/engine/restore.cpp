#include "engine/restore.h"

#include "base/text.h"
#include "core/file_services.h"

namespace orvane {

std::wstring RestoreUseCase::SetName(const std::wstring& index_path) {
  std::wstring name = FileNameOf(index_path);
  return EndsWith(ToLower(name), L".dat") ? name.substr(0, name.size() - 4) : name;
}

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
