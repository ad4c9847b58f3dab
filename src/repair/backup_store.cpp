/*
 * Keeps a repair's backups in the "backup" folder beside the program: each set is an empty index
 * file "<run>_<kind>.dat" plus a copy folder of the same stem, both created by OpenBackupSet. A
 * BackupRun carries one run name across all its sets, and FreeRunName picks that name so that no
 * existing set of any kind already starts with it. CopyToBackup places copied files in the copy
 * folder, and AppendBackupRecord adds one record per repaired problem to the index file.
 * BackupSetOriginOf reads a set's run, maker and kind back from the index file name, and accepts
 * both current and older name layouts.
 */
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

// An inclusive range of Section values that belongs to one kind; BackupKindOfSection compares
// section numbers against both bounds, so each range follows the enum's numeric order.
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

struct MakerRow {
  BackupMaker maker;
  const wchar_t* name;
};
constexpr MakerRow kMakerRows[] = {
    {BackupMaker::Repair, L"Repair"},
    {BackupMaker::StartupManager, L"Startup"},
    {BackupMaker::CustomSolution, L"Solution"},
};

// Run names tried for one maker and second before giving up.
constexpr int kMaxRunSuffix = 1000;

bool Taken(FilePort& files, const std::wstring& path) { return files.GetAttributes(path) != kInvalidAttributes; }

// A run name is free while nothing in the backup root begins with it and "_".
bool RunNameFree(FilePort& files, const std::wstring& root, const std::wstring& name) {
  // Only Find's result counts, and the callback ignores each entry; the "_*" pattern matches a set
  // of any kind, so one existing set makes the whole name taken.
  return !files.Find(root + L"\\" + name + L"_*", [](const FindEntry&) { return false; });
}

// Tries base, then base-2, base-3, up to base-1000; returns "" when all 1000 names are taken,
// which OpenBackupSet treats as a failure to open.
std::wstring FreeRunName(FilePort& files, const std::wstring& root, const std::wstring& base) {
  for (int suffix = 1; suffix <= kMaxRunSuffix; ++suffix) {
    std::wstring name = suffix == 1 ? base : base + L"-" + Decimal(suffix);
    if (RunNameFree(files, root, name)) return name;
  }
  return L"";
}

bool AllDigits(const std::wstring& text, std::size_t count) {
  if (text.size() != count) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

// The name parts of a run's set: stamp date, stamp time, maker (with its "-<n>"), kind.
bool ReadRunSetName(const std::wstring& stem, BackupSetOrigin* out) {
  // For example, "<8 digits>_<6 digits>_Repair-2_Junk" with "_" appended splits into four parts:
  // the date, the time, "Repair-2" and "Junk".
  std::vector<std::wstring> parts = SplitTerminated(stem + L"_", L"_");
  if (parts.size() != 4 || !AllDigits(parts[0], 8) || !AllDigits(parts[1], 6)) return false;
  // Drops the "-<n>" suffix before the maker lookup, so "Repair-2" matches the Repair row while
  // the run name keeps the suffix.
  const std::wstring maker = parts[2].substr(0, parts[2].find(L'-'));
  const MakerRow* made_by = nullptr;
  for (const MakerRow& row : kMakerRows)
    if (EqualsNoCase(maker, row.name)) made_by = &row;
  const KindRow* kind = nullptr;
  for (const KindRow& row : kKindRows)
    if (EqualsNoCase(parts[3], row.name)) kind = &row;
  // "Registry" has no KindRow, so it is accepted by name; an unknown maker or kind makes the
  // caller read the stem as an older set.
  if (made_by == nullptr || (kind == nullptr && !EqualsNoCase(parts[3], L"Registry"))) return false;
  out->run = parts[0] + L"_" + parts[1] + L"_" + parts[2];
  out->maker = made_by->maker;
  out->kind = kind ? kind->kind : BackupKind::Registry;
  return true;
}

}  // namespace

const wchar_t kBackupFolderName[] = L"backup";

// A section from WindowsTemp through RecycleBin gives Junk; a section outside all three ranges,
// negatives included, gives Registry.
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

// Only the File error type qualifies, so RecycleBin problems and registry problems never get a
// copy, even in the Junk sections.
bool GetsFileCopy(const CError& problem) {
  if (problem.ErrorType != static_cast<std::int32_t>(ErrorType::File)) return false;
  BackupKind kind = BackupKindOfSection(problem.Section);
  return kind == BackupKind::Shortcut || kind == BackupKind::Junk;
}

std::wstring BackupRoot(FilePort& files) { return ProgramFolder(files) + L"\\" + kBackupFolderName; }

std::wstring BackupRunStamp(const LocalDateTime& t) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buffer;
}

const wchar_t* BackupMakerName(BackupMaker maker) {
  for (const MakerRow& row : kMakerRows)
    if (row.maker == maker) return row.name;
  return L"Repair";
}

// Steps in order: create the root if missing, require it to be a directory owned by
// administrators, take a run name, claim it by creating the copy folder, then write the empty
// index file.
BackupSet OpenBackupSet(FilePort& files, ClockPort& clock, BackupRun& run, const std::wstring& kind_name) {
  const std::wstring root = BackupRoot(files);
  if (!Taken(files, root)) files.CreateOwnFolder(root, FolderAccess::kAdministratorsOnly);
  std::uint32_t root_attributes = files.GetAttributes(root);
  // This returns a set with an empty refusal, because the failure is not put down to the root's
  // owner.
  if (root_attributes == kInvalidAttributes || (root_attributes & kAttrDirectory) == 0) return {};
  if (!files.OwnedByAdministrators(root))
    return BackupSet{L"", L"", L"the folder is a link or was not made by an administrator"};
  // Each taken name clears run.name, and the next pass draws a fresh one from FreeRunName against
  // the current root; at most kMaxRunSuffix passes are made.
  for (int attempt = 0; attempt < kMaxRunSuffix; ++attempt) {
    if (run.name.empty()) {
      const std::wstring base =
          BackupRunStamp(clock.ToLocal(clock.SecondsSinceEpoch())) + L"_" + BackupMakerName(run.maker);
      run.name = FreeRunName(files, root, base);
      if (run.name.empty()) return {};
    }
    const std::wstring name = run.name + L"_" + kind_name;
    BackupSet set{root + L"\\" + name + L".dat", root + L"\\" + name};
    // Creating the copy folder claims the name: it fails when someone else holds it.
    Status made = Taken(files, set.index_path) || Taken(files, set.copy_folder) ? kAlreadyExists
                                                                                : files.CreateFolder(set.copy_folder);
    if (made == kAlreadyExists) {
      run.name.clear();  // another run has this name: this one goes on under a new one
      continue;
    }
    if (made != kOk) return {};
    // If the index file cannot be written, both paths are removed so that no half-made set keeps
    // the name.
    if (WriteDataFile(files, set.index_path, L"") != kOk) {
      files.RemoveFile(set.index_path);
      files.RemoveFolder(set.copy_folder);
      return {};
    }
    return set;
  }
  return {};
}

BackupSetOrigin BackupSetOriginOf(const std::wstring& index_path) {
  std::wstring stem = FileNameOf(index_path);
  // The ".dat" ending is matched without regard to case, so "X.DAT" also loses its last four
  // characters.
  if (EndsWith(ToLower(stem), L".dat")) stem.resize(stem.size() - 4);
  BackupSetOrigin origin;
  if (ReadRunSetName(stem, &origin)) return origin;
  // A set of an earlier version: its kind is the first kind its name holds.
  origin.run = stem;
  const std::wstring upper = ToUpper(stem);
  // The kinds are checked in this fixed order, not by their place in the name, so a stem holding
  // both JUNK and SHORTCUT is Junk; with no match the defaults stay, kind Registry and maker
  // Repair.
  for (const wchar_t* kind : {L"JUNK", L"INTERNET", L"SHORTCUT"}) {
    if (upper.find(kind) == std::wstring::npos) continue;
    for (const KindRow& row : kKindRows)
      if (EqualsNoCase(row.name, kind)) origin.kind = row.kind;
    break;
  }
  return origin;
}

std::wstring CopyPathOf(const std::wstring& copy_folder, int number) {
  std::wstring path;
  path.reserve(copy_folder.size() + 32);
  path += copy_folder;
  path += L'\\';
  if (number > kCopiesPerFolder) {
    // Rounds down to the first number of the block of 100: number 250 gives (249/100)*100+1 = 201,
    // so the path is folder\201\OrvaneBK250.ovk; numbers 1 to 100 have no subfolder.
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
  // The subfolder's creation result is not checked; if it fails, CopyFileTo fails next, and that
  // outcome reaches the caller through status.
  if (number > kCopiesPerFolder && files.GetAttributes(FolderOf(copy)) == kInvalidAttributes)
    files.CreateFolder(FolderOf(copy));
  // An existing copy of that number is never overwritten; the failure is reported through status,
  // and the path is still returned.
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
  // Error types other than these four append nothing, which AppendBackupRecord uses to skip them.
  switch (static_cast<ErrorType>(p.ErrorType)) {
    case ErrorType::RegistryValue:
    case ErrorType::RegistryKey:
      AppendDecimal(out, p.ErrorType);
      out += kFieldDelimiter;
      field(p.Item.RootKeyName);
      field(ValueTypeName(p.Item.ValueType));
      field(p.Item.SubKey);
      // "ValueName=" goes in front of the value name inside the same field, so the name is not a
      // field of its own.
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
  // A problem with no record writes nothing and still counts as success.
  if (record.empty()) return kOk;
  // The record is appended to the index file as UTF-16LE text.
  return files.AppendFile(index_path, EncodeUtf16le(record));
}

}  // namespace orvane
