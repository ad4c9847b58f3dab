#include "repair/backup_store.h"

#include <cwchar>

#include "core/data_file.h"
#include "core/file_services.h"
#include "base/text.h"
#include "base/utf16.h"
#include "scan/error_line.h"
#include "scan/sections.h"

namespace orvane {
namespace {

struct KindRow {
  BackupKind kind;
  const wchar_t* name;
  Section first_section;
  Section last_section;
};
// Sections not listed belong to the registry kind.
constexpr KindRow kKindRows[] = {
    {BackupKind::Shortcut, L"Shortcut", Section::ProgramShortcuts, Section::ProgramShortcuts},
    {BackupKind::Junk, L"Junk", Section::WindowsTemp, Section::RecycleBin},
    {BackupKind::Internet, L"Internet", Section::InternetCookies, Section::Autocomplete},
};

// Suffixes tried for one kind and minute before giving up.
constexpr int kMaxSetSuffix = 1000;

bool Taken(FilePort& files, const std::wstring& path) { return files.GetAttributes(path) != kInvalidAttributes; }

}  // namespace

const wchar_t kBackupFolderName[] = L"backup";

BackupKind BackupKindOfSection(int section) {
  for (const KindRow& row : kKindRows)
    if (section >= static_cast<int>(row.first_section) && section <= static_cast<int>(row.last_section)) return row.kind;
  return BackupKind::Registry;
}

const wchar_t* BackupKindName(BackupKind kind) {
  for (const KindRow& row : kKindRows)
    if (row.kind == kind) return row.name;
  return L"Registry";
}

bool GetsFileCopy(const CError& problem) {
  if (problem.ErrorType != static_cast<std::int32_t>(ErrorType::File)) return false;
  BackupKind kind = BackupKindOfSection(problem.Section);
  return kind == BackupKind::Shortcut || kind == BackupKind::Junk;
}

std::wstring BackupRoot(FilePort& files) { return ProgramFolder(files) + L"\\" + kBackupFolderName; }

std::wstring BackupStamp(const LocalDateTime& t) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%04d%02d%02d_%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buffer;
}

BackupSet OpenBackupSet(FilePort& files, ClockPort& clock, const std::wstring& kind_name) {
  const std::wstring base = BackupStamp(clock.ToLocal(clock.SecondsSinceEpoch())) + L"_" + kind_name;
  const std::wstring root = BackupRoot(files);
  if (!Taken(files, root)) files.CreateOwnFolder(root, FolderAccess::kAdministratorsOnly);
  std::uint32_t root_attributes = files.GetAttributes(root);
  if (root_attributes == kInvalidAttributes || (root_attributes & kAttrDirectory) == 0) return {};
  if (!files.OwnedByAdministrators(root))
    return BackupSet{L"", L"", L"the folder is a link or was not made by an administrator"};
  for (int suffix = 1; suffix <= kMaxSetSuffix; ++suffix) {
    std::wstring name = suffix == 1 ? base : base + L"_" + Decimal(suffix);
    BackupSet set{root + L"\\" + name + L".dat", root + L"\\" + name};
    if (Taken(files, set.index_path) || Taken(files, set.copy_folder)) continue;
    // Creating the copy folder claims the name: it fails when someone else holds it.
    Status made = files.CreateFolder(set.copy_folder);
    if (made == kAlreadyExists) continue;
    if (made != kOk) return {};
    if (WriteDataFile(files, set.index_path, L"") != kOk) {
      files.RemoveFile(set.index_path);
      files.RemoveFolder(set.copy_folder);
      return {};
    }
    return set;
  }
  return {};
}

std::wstring CopyPathOf(const std::wstring& copy_folder, int number) {
  std::wstring path;
  path.reserve(copy_folder.size() + 32);
  path += copy_folder;
  path += L'\\';
  if (number > kCopiesPerFolder) {
    AppendDecimal(path, (number - 1) / kCopiesPerFolder * kCopiesPerFolder + 1);
    path += L'\\';
  }
  path += L"OrvaneBK";
  AppendDecimal(path, number);
  path += L".ovk";
  return path;
}

std::wstring CopyToBackup(FilePort& files, const std::wstring& source, const std::wstring& copy_folder,
                          int number, Status* status) {
  std::wstring copy = CopyPathOf(copy_folder, number);
  if (number > kCopiesPerFolder && files.GetAttributes(FolderOf(copy)) == kInvalidAttributes)
    files.CreateFolder(FolderOf(copy));
  Status copied = files.CopyFileTo(source, copy, /*fail_if_exists=*/true);
  if (status) *status = copied;
  return copy;
}

std::wstring BackupRecordText(const CError& p, const std::wstring& copy_path) {
  std::wstring record;
  AppendBackupRecordText(p, copy_path, record);
  return record;
}

void AppendBackupRecordText(const CError& p, const std::wstring& copy_path, std::wstring& out) {
  auto field = [&out](const std::wstring& text) {
    out += text;
    out += kFieldDelimiter;
  };
  switch (static_cast<ErrorType>(p.ErrorType)) {
    case ErrorType::RegistryValue:
    case ErrorType::RegistryKey:
      AppendDecimal(out, p.ErrorType);
      out += kFieldDelimiter;
      field(p.Item.RootKeyName);
      field(ValueTypeName(p.Item.ValueType));
      field(p.Item.SubKey);
      out += L"ValueName=";
      field(p.Item.ValueName);
      field(p.Item.ValueData);
      out += kRecordDelimiter;
      return;
    case ErrorType::File:
    case ErrorType::RecycleBin:
      AppendDecimal(out, p.ErrorType);
      out += kFieldDelimiter;
      field(p.FilePath);
      field(copy_path);
      field(p.Reason);
      out += kRecordDelimiter;
      return;
  }
}

Status AppendBackupRecord(FilePort& files, const std::wstring& index_path, const CError& problem,
                          const std::wstring& copy_path) {
  std::wstring record = BackupRecordText(problem, copy_path);
  if (record.empty()) return kOk;
  return files.AppendFile(index_path, EncodeUtf16le(record));
}

}  // namespace orvane
