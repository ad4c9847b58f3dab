#pragma once
// The backup store: beside the program file, a folder "backup" holding per repair run and
// kind one index file ("<stamp>_<kind>.dat", one record line per repaired problem) and one
// copy folder ("<stamp>_<kind>") with the files the repair took away ("OrvaneBK<n>.ovk").
#include <string>

#include "platform/clock_port.h"
#include "platform/file_port.h"
#include "scan/error.h"

namespace orvane {

enum class BackupKind { Shortcut, Junk, Internet, Registry };
constexpr int kBackupKindCount = 4;

BackupKind BackupKindOfSection(int section);
const wchar_t* BackupKindName(BackupKind kind);  // "Shortcut", "Junk", "Internet", "Registry"
// True for the file problems whose files are kept in the copy folder (shortcuts and junk).
bool GetsFileCopy(const CError& problem);

extern const wchar_t kBackupFolderName[];  // "backup"
std::wstring BackupRoot(FilePort& files);  // program folder + "\backup"

// "%Y%m%d_%H%M" of a local time, e.g. 20130521_1432.
std::wstring BackupStamp(const LocalDateTime& time);

struct BackupSet {
  std::wstring index_path;   // "" when the set could not be opened
  std::wstring copy_folder;
  std::wstring refusal;      // why the set could not be opened, when the backup root is to blame
  bool IsOpen() const { return !index_path.empty(); }
};

// Opens a new, empty set of the kind, stamped with the clock's local time. A name that is
// taken (an index file or copy folder of that name exists) is never reused: the set gets the
// first free suffix "_2", "_3", ... instead. Closed when the backup root, the copy folder or
// the index file cannot be created, and when the backup root is a link or was made by someone
// other than an administrator (the copies hold users' cookies, histories and registry data):
// the root is made readable by administrators only.
BackupSet OpenBackupSet(FilePort& files, ClockPort& clock, const std::wstring& kind_name);

// Copies 1 to 100 of a run lie directly in the copy folder; later ones in subfolders of 100,
// each named after its first number ("101", "201", ...). Platforms that search a folder for
// every new name (Wine does) would otherwise slow down with every copy; restores find each
// copy through its record.
constexpr int kCopiesPerFolder = 100;
// copy folder + "\OrvaneBK<n>.ovk", or copy folder + "\<first>\OrvaneBK<n>.ovk" past 100
std::wstring CopyPathOf(const std::wstring& copy_folder, int number);
// Copies the file to copy number n without overwriting (making the subfolder a number opens);
// returns the copy path whatever the outcome (status, when asked for, says what happened).
std::wstring CopyToBackup(FilePort& files, const std::wstring& source, const std::wstring& copy_folder,
                          int number, Status* status = nullptr);

// The record line of a problem, terminator included; "" for an ErrorType that has no record.
//   value or key: "%d::%s::%s::%s::ValueName=%s::%s::;;\r\n" (type, root name, type name,
//                 key, value name, data in the form of core/registry_value_text.h)
//   file or bin:  "%d::%s::%s::%s::;;\r\n" (type, path, copy path or "", reason)
std::wstring BackupRecordText(const CError& problem, const std::wstring& copy_path);
// The same record, added at the end of `out` (nothing for an ErrorType without a record).
void AppendBackupRecordText(const CError& problem, const std::wstring& copy_path, std::wstring& out);
// Appends the problem's record to the index file.
Status AppendBackupRecord(FilePort& files, const std::wstring& index_path, const CError& problem,
                          const std::wstring& copy_path);

}  // namespace orvane
