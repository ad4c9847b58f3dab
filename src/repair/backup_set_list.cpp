#include "repair/backup_set_list.h"

#include <cwchar>

#include "core/file_finder.h"
#include "core/file_services.h"
#include "base/text.h"
#include "repair/backup_store.h"

namespace orvane {
namespace {

struct NameRule {
  const wchar_t* contains;  // in the upper-cased file name
  const wchar_t* name;
};
constexpr NameRule kNameRules[] = {
    {L"JUNK", L"Junk Cleaner"},
    {L"INTERNET", L"Internet Cleaner"},
    {L"SHORTCUT", L"ShortCut Cleaner"},
};
const wchar_t kRegistryCleaner[] = L"Registry Cleaner";

const wchar_t* const kWeekdays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};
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

std::wstring BackupSetName(const std::wstring& index_path) {
  std::wstring file = ToUpper(FileNameOf(index_path));
  for (const NameRule& rule : kNameRules)
    if (file.find(rule.contains) != std::wstring::npos) return rule.name;
  return kRegistryCleaner;
}

std::wstring BackupDateText(const LocalDateTime& t) {
  const wchar_t* weekday = t.weekday >= 0 && t.weekday < 7 ? kWeekdays[t.weekday] : L"";
  const wchar_t* month = t.month >= 1 && t.month <= 12 ? kMonths[t.month - 1] : L"";
  wchar_t buffer[96];
  std::swprintf(buffer, 96, L"%ls, %ls %02d, %04d %02d:%02d", weekday, month, t.day, t.year, t.hour, t.minute);
  return buffer;
}

void CBackupSetList::Reload() {
  rows_.clear();
  for (const std::wstring& path : FindBackupSetPaths(*ports_.files)) Add(path);
}

void CBackupSetList::Add(const std::wstring& index_path) {
  std::int64_t created = 0;  // the start of 1970 when the time cannot be had
  if (!ports_.files->CreationTime(index_path, &created)) created = 0;
  rows_.push_back(BackupSetRow{index_path, BackupSetName(index_path), BackupDateText(ports_.clock->ToLocal(created))});
}

std::wstring CBackupSetList::Restore(int row, RestoreOutcome* outcome) {
  if (!Valid(row)) return kRestoreNoSelection;
  const BackupSetRow set = rows_[static_cast<std::size_t>(row)];
  RestoreOutcome result;
  if (set.name == L"Junk Cleaner" || set.name == L"ShortCut Cleaner") {
    result = RestoreFiles(*ports_.files, set.path);
  } else if (set.name == L"Internet Cleaner") {
    result.read = true;  // browser traces are not kept: nothing to write back
  } else {
    result = RestoreRegistry(*ports_.files, *ports_.registry, set.path);
  }
  if (outcome) *outcome = result;
  if (!result.Complete()) {
    int left = result.set_aside + result.failed + (result.torn ? 1 : 0);
    if (!result.read) return L"The backup could not be read. It has been kept.";
    std::wstring message = L"The backup could not be restored in full: " + Decimal(left) +
                           L" of its entries could not be read or written back. The backup has been kept.";
    // The first reasons say what to look at; the rest only how many more there are.
    constexpr std::size_t kReasonsShown = 5;
    for (std::size_t i = 0; i < result.refused.size() && i < kReasonsShown; ++i) message += L"\n" + result.refused[i];
    if (result.refused.size() > kReasonsShown)
      message += L"\n... and " + Decimal(static_cast<int>(result.refused.size() - kReasonsShown)) + L" more.";
    return message;
  }
  DeleteBackupSet(*ports_.files, set.path);
  RemoveRow(row);
  return kRestoreDone;
}

std::wstring CBackupSetList::Delete(int row) {
  if (!Valid(row)) return kDeleteNoSelection;
  DeleteBackupSet(*ports_.files, rows_[static_cast<std::size_t>(row)].path);
  RemoveRow(row);
  return L"";
}

void CBackupSetList::RemoveRow(int row) { rows_.erase(rows_.begin() + row); }

}  // namespace orvane
