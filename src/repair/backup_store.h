#pragma once
// The backup store: beside the program file, a folder "backup" holding per run (a repair, a
// startup item's removal, a custom solution) and kind one index file ("<run>_<kind>.dat",
// one record line per repaired problem) and one copy folder ("<run>_<kind>") with the files
// the run took away ("OrvaneBK<n>.ovk"). The run name says when and by what the sets were
// made, so the restore window lists the sets of one run as one row. Sets of earlier versions
// are named "<stamp>_<kind>[_<n>]" with a stamp to the minute; they still list and restore.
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

// "%Y%m%d_%H%M%S" of a local time, e.g. 20130521_143207: the stamp of a run's name.
std::wstring BackupRunStamp(const LocalDateTime& time);

// What made a run's sets.
enum class BackupMaker { Repair, StartupManager, CustomSolution };
const wchar_t* BackupMakerName(BackupMaker maker);  // "Repair", "Startup", "Solution"

// The sets of one run share its name, "<run stamp>_<maker>", taken when its first set opens;
// when a set of another run already begins with it, "-2", "-3", ... follow the maker.
struct BackupRun {
  explicit BackupRun(BackupMaker made_by) : maker(made_by) {}
  BackupMaker maker;
  std::wstring name;  // "" until the first set opens
};

struct BackupSet {
  std::wstring index_path;   // "" when the set could not be opened
  std::wstring copy_folder;
  std::wstring refusal;      // why the set could not be opened, when the backup root is to blame
  bool IsOpen() const { return !index_path.empty(); }
};

// Opens a new, empty set of the kind for the run. A name that is taken (an index file or copy
// folder of that name exists) is never reused: the run then takes a new name for this and
// its later sets. Closed when the backup root, the copy folder or the index file cannot be
// created, and when the backup root is a link or was made by someone other than an
// administrator (the copies hold users' cookies, histories and registry data): the root is
// made readable by administrators only.
BackupSet OpenBackupSet(FilePort& files, ClockPort& clock, BackupRun& run, const std::wstring& kind_name);

// What an index file's name tells about its set: the run it belongs to (for a set of an
// earlier version, the set's own name: each is a run of its own), its kind and its maker.
struct BackupSetOrigin {
  std::wstring run;
  BackupKind kind = BackupKind::Registry;
  BackupMaker maker = BackupMaker::Repair;
};
BackupSetOrigin BackupSetOriginOf(const std::wstring& index_path);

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
