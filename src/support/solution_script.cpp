/*
 * Turns a support solution script into a queue of checked entries, describes that queue as
 * sentences, then carries it out with backups and a running log. ParseSolutionScript splits the
 * script into code%argument commands, and QueueCommand keeps only targets present now, attaching
 * any refusal from the process, folder and key rules. ListSolutionChanges and DescribeSolution
 * render allowed and refused entries apart. RunSolutionQueue replays each entry through
 * SolutionRun, which judges places again and saves a backup before any file, value or key is
 * deleted, leaving the item when that backup fails.
 */
#include "support/solution_script.h"

#include "base/text.h"
#include "core/file_services.h"
#include "core/registry_access.h"
#include "core/registry_item.h"
#include "core/registry_key.h"
#include "core/registry_value_text.h"
#include "repair/backup_store.h"
#include "scan/value_walk.h"
#include "support/protected_folders.h"
#include "support/protected_keys.h"
#include "support/protected_processes.h"
#include "support/support_service.h"
#include "support/tokens.h"

namespace orvane {
namespace {

constexpr wchar_t kHelperObjectsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr std::size_t kLibraryPathBytes = 1024;
// Values are read whole for their backup; larger ones are left alone rather than lost.
constexpr std::size_t kBackupValueBytes = 1u << 20;
// Deeper folders are left: no real folder tree goes this deep, and the walk recurses.
constexpr int kMaxFolderDepth = 100;
constexpr wchar_t kLinkNotFollowed[] = L"a link to another place is not followed";

// Names match exactly, case included, so "hkey_users" finds no root; an unknown root is dropped at
// queueing and refused at run time.
struct RootName {
  const wchar_t* name;
  RegKeyHandle root;
  bool deletable;  // values under HKEY_USERS are checked but never deleted
};
constexpr RootName kRoots[] = {
    {L"HKEY_CURRENT_USER", kHkeyCurrentUser, true},
    {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, true},
    {L"HKEY_USERS", kHkeyUsers, false},
};
const RootName* FindRoot(const std::wstring& name) {
  for (const RootName& r : kRoots)
    if (name == r.name) return &r;
  return nullptr;
}

// The "?" of a "\\?\" prefix is no wildcard.
bool HasWildcard(const std::wstring& path) {
  // For "\\?\C:\a?b" the search starts after the prefix and still finds the later "?"; without the
  // prefix any * or ? counts.
  const std::size_t from = StartsWith(path, L"\\\\?\\") ? 4 : 0;
  return path.find_first_of(L"*?", from) != std::wstring::npos;
}

// A plain file or folder at exactly this path (a wildcard would match other names).
bool FileThere(FilePort& files, const std::wstring& path) {
  if (HasWildcard(path)) return false;
  const std::uint32_t a = files.GetAttributes(path);
  // Only the directory bit decides here, so a link to a file counts as a file; CheckPlace refuses
  // it afterwards.
  return a != kInvalidAttributes && (a & kAttrDirectory) == 0;
}
bool FolderThere(FilePort& files, const std::wstring& path) {
  if (HasWildcard(path)) return false;
  const std::uint32_t a = files.GetAttributes(path);
  return a != kInvalidAttributes && (a & kAttrDirectory) != 0;
}
bool IsLink(std::uint32_t attributes) { return (attributes & kAttrReparsePoint) != 0; }

// Reads the default value of the class's InprocServer32 key; any status other than kOk from
// opening or reading gives "", meaning no library.
std::wstring RegisteredLibrary(RegistryPort& reg, const std::wstring& id) {
  RegistryKey key;
  if (key.Open(reg, kHkeyClassesRoot, L"CLSID\\" + id + L"\\InprocServer32", RegAccess::Read) != kOk) return L"";
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (key.ReadRaw(L"", kLibraryPathBytes, &type, &data) != kOk) return L"";
  return ValueDataText(type, data);
}

bool IsLinkAt(FilePort& files, const std::wstring& path) {
  FileFacts facts;
  return files.Inspect(path, &facts) == kOk && IsLink(facts.attributes);
}

// Where a deletion of `path` may act: the protected-folder rule, and no link at the end (what
// a link leads to is not what the script named).
PlaceCheck CheckPlace(ProtectedFolders& guard, FilePort& files, const std::wstring& path, PlaceKind kind) {
  // The link test comes first, so a link is refused even where the folder guard would allow its
  // path.
  if (IsLinkAt(files, path)) {
    PlaceCheck refused;
    refused.refusal = L"it is a link to another place, which is not followed";
    return refused;
  }
  return guard.Check(path, kind);
}

std::wstring KeyRefusal(const RootName& root, const std::wstring& subkey) {
  // HKEY_USERS entries are refused before the key rules are consulted.
  if (!root.deletable) return L"values of other users are not deleted";
  return ProtectedKeyRefusal(root.name, subkey);
}

// Turns one command into queue entries, or none when its target is absent; a protected but present
// target is still queued with its refusal, so the user sees it named.
void QueueCommand(const Ports& ports, ProtectedFolders& guard, int code, const std::wstring& argument,
                  SolutionQueue& queue) {
  SolutionEntry entry;
  entry.code = code;
  entry.target = argument;
  switch (code) {
    case kEndProcess:
      // Every running process whose name equals the argument exactly, case included, gets its own
      // entry with its id; no match queues nothing.
      for (const RunningProcess& p : ports.processes->Running()) {
        if (p.name != argument) continue;
        entry.process_id = p.id;
        entry.refusal = ProtectedProcessRefusal(p.name, p.id);
        queue.push_back(entry);
      }
      return;
    case kDeleteFile:
    case kDeleteLibrary:
    case kDeleteFolder: {
      const bool folder = code == kDeleteFolder;
      // A wildcard path, or a path of the other kind (a folder for a file command), queues
      // nothing.
      if (!(folder ? FolderThere(*ports.files, argument) : FileThere(*ports.files, argument))) return;
      const PlaceCheck check =
          CheckPlace(guard, *ports.files, argument, folder ? PlaceKind::kFolder : PlaceKind::kFile);
      entry.place = check.place;
      entry.refusal = check.refusal;
      queue.push_back(entry);
      return;
    }
    case kDeleteRegistryValue: {
      // The argument is root:subkey:value; empty pieces are skipped and pieces after the third
      // ignored, so "HKEY_CURRENT_USER::Run" has two pieces and is dropped.
      const std::vector<std::wstring> parts = Tokens(argument, L':');
      if (parts.size() < 3) return;
      const RootName* root = FindRoot(parts[0]);
      if (!root) return;
      RegistryKey key;
      if (key.Open(*ports.registry, root->root, parts[1], RegAccess::Read) != kOk) return;
      std::uint32_t type = 0;
      std::vector<std::uint8_t> data;
      // The zero-byte read only probes for the value; kMoreData counts as found like kOk, so a
      // value holding data is not taken as missing.
      const Status found = key.ReadRaw(parts[2], 0, &type, &data);
      if (found != kOk && found != kMoreData) return;
      // A registry entry is named by root, subkey and value instead of target; Text and Subject
      // read those fields.
      entry.target.clear();
      entry.root = parts[0];
      entry.subkey = parts[1];
      entry.value = parts[2];
      entry.refusal = KeyRefusal(*root, entry.subkey);
      queue.push_back(entry);
      return;
    }
    case kRemoveHelperObject: {
      // One key below the helper objects' key, nothing deeper or elsewhere.
      if (argument.find(L'\\') != std::wstring::npos) {
        // An argument with a backslash is queued refused without opening the registry, so it is
        // shown rather than silently dropped.
        entry.refusal = L"it is not a class identifier";
        queue.push_back(entry);
        return;
      }
      RegistryKey key;
      if (key.Open(*ports.registry, kHkeyLocalMachine, std::wstring(kHelperObjectsKey) + L"\\" + argument,
                   RegAccess::Read) != kOk)
        return;
      // The library is looked up by class identifier; when it names no present plain file, place
      // and library_refusal stay empty.
      entry.library = RegisteredLibrary(*ports.registry, argument);
      if (!entry.library.empty() && FileThere(*ports.files, entry.library)) {
        const PlaceCheck check = CheckPlace(guard, *ports.files, entry.library, PlaceKind::kFile);
        entry.place = check.place;
        entry.library_refusal = check.refusal;
      }
      queue.push_back(entry);
      return;
    }
    default:
      return;  // an unknown code
  }
}

// The two backup sets of one run, opened when first needed: files (restored as files) and
// registry entries. Both are named as the custom solution's.
class SolutionBackup {
 public:
  explicit SolutionBackup(const Ports& ports) : ports_(ports) {}

  // Saves the file; false (and the file must stay) when it could not be saved.
  bool SaveFile(const std::wstring& path) {
    if (!Open(files_, L"Junk")) return false;
    Status copied = kOk;
    // Each copy takes the next number of the run, starting at 1; the number is spent even when the
    // copy fails.
    const std::wstring copy = CopyToBackup(*ports_.files, path, files_.copy_folder, ++copies_, &copied);
    if (copied != kOk) return false;
    CError record;
    // ErrorType 0 marks a file record, against 1 for a value and 2 for an empty key in
    // SaveRegistry.
    record.ErrorType = 0;
    record.FilePath = path;
    record.Reason = L"Deleted by a custom solution";
    return AppendBackupRecord(*ports_.files, files_.index_path, record, copy) == kOk;
  }

  // Saves a value (type 1) or an empty key (type 2) record.
  bool SaveRegistry(int error_type, const CRegistryItem& item) {
    if (!Open(registry_, L"Registry")) return false;
    CError record;
    record.ErrorType = error_type;
    record.Item = item;
    return AppendBackupRecord(*ports_.files, registry_.index_path, record, L"") == kOk;
  }

  // Saves the value as it is now; false when it cannot be read whole or saved.
  bool SaveValue(RegKeyHandle root, const std::wstring& root_name, const std::wstring& subkey,
                 const std::wstring& name) {
    RegistryKey key;
    if (key.Open(*ports_.registry, root, subkey, RegAccess::Read) != kOk) return false;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    // A read that is not kOk, such as one of a value over kBackupValueBytes, fails the save, and
    // the caller then leaves the value in place.
    if (key.ReadRaw(name, kBackupValueBytes, &type, &data) != kOk) return false;
    CRegistryItem item;
    item.ValueType = static_cast<std::int32_t>(type);
    item.RootKey = static_cast<std::uint32_t>(root);
    item.RootKeyName = root_name;
    item.SubKey = subkey;
    item.ValueName = name;
    // Types CarriesBytesAsHex accepts are kept as hex text of the raw bytes; others as their
    // readable text.
    item.ValueData = CarriesBytesAsHex(item.ValueType) ? HexBytesText(data) : ValueDataText(type, data);
    return SaveRegistry(1, item);
  }

 private:
  bool Open(BackupSet& set, const wchar_t* kind) {
    // A set opens on first use and is reused after; a failed open is tried again on the next save.
    if (!set.IsOpen()) set = OpenBackupSet(*ports_.files, *ports_.clock, run_, kind);
    return set.IsOpen();
  }

  const Ports& ports_;
  BackupRun run_{BackupMaker::CustomSolution};  // both sets list as one row
  BackupSet files_, registry_;
  int copies_ = 0;
};

class SolutionRun {
 public:
  explicit SolutionRun(const Ports& ports)
      : ports_(ports), backup_(ports), guard_(*ports.files, *ports.shell) {}

  void Run(const SolutionEntry& e) {
    switch (e.code) {
      case kEndProcess: EndProcess(e); break;
      case kDeleteFile: DeleteListedFile(e); break;
      case kDeleteFolder: DeleteFolder(e); break;
      case kDeleteRegistryValue: DeleteValue(e); break;
      case kDeleteLibrary: RemoveLibrary(e.target, e.place, e.refusal); break;
      case kRemoveHelperObject: RemoveHelperObject(e); break;
      default: break;
    }
  }
  const std::wstring& log() const { return log_; }

 private:
  void Refused(const std::wstring& what, const std::wstring& why) {
    log_ += what + L" was not changed: " + why + L"\r\n";
  }

  // The place is judged again now: it must still be allowed and still lead where it led
  // when it was listed (if it was). "" with `why` set when it may not be touched.
  std::wstring PlaceNow(const std::wstring& path, const std::wstring& listed, PlaceKind kind, std::wstring* why) {
    // A file listed as leading to C:\A\x.dll that now leads to C:\B\x.dll is refused; with no
    // listed place, any allowed place passes.
    const PlaceCheck now = CheckPlace(guard_, *ports_.files, path, kind);
    if (!now.ok()) {
      *why = now.refusal;
      return L"";
    }
    if (!listed.empty() && !EqualsNoCase(now.place, listed)) {
      *why = L"it leads to " + now.place + L", not where it led when the changes were listed";
      return L"";
    }
    return now.place;
  }

  // Only the program that was listed: an id that now names another program is left alone.
  void EndProcess(const SolutionEntry& e) {
    const std::wstring what = L"Process = " + e.target;
    // A refusal made at queueing is kept; otherwise the process rule is applied again to the
    // queued name and id.
    std::wstring why = e.refusal.empty() ? ProtectedProcessRefusal(e.target, e.process_id) : e.refusal;
    if (!why.empty()) return Refused(what, why);
    // The id must still belong to a process of the same name, so an id taken by another program
    // since listing is not ended.
    bool same = false;
    for (const RunningProcess& p : ports_.processes->Running())
      if (p.id == e.process_id && p.name == e.target) same = true;
    const bool ended = same && ports_.processes->End(e.process_id);
    log_ += what + (ended ? L" has been killed\r\n" : L" was not killed\r\n");
  }

  // Backs the file up, then deletes it. False, with `why` set where it helps, when it stays.
  bool DeleteOneFile(const std::wstring& path, std::wstring* why) {
    // Checked before the backup so a link is neither copied nor deleted; RemoveFile reports
    // kLinkRefused if the path becomes a link after this check.
    if (IsLinkAt(*ports_.files, path)) {
      *why = kLinkNotFollowed;
      return false;
    }
    // Without a backup nothing is deleted; why is left as it was, so the log may say only "was not
    // deleted".
    if (!backup_.SaveFile(path)) return false;
    const Status removed = ports_.files->RemoveFile(path);
    if (removed == kLinkRefused) *why = kLinkNotFollowed;
    return removed == kOk;
  }

  void DeleteListedFile(const SolutionEntry& e) {
    const std::wstring what = L"File = " + e.target;
    std::wstring why = e.refusal;
    // PlaceNow runs only when queueing refused nothing, and the file is then deleted at the place
    // it judged, not at the text as written.
    const std::wstring place = why.empty() ? PlaceNow(e.target, e.place, PlaceKind::kFile, &why) : L"";
    if (!why.empty()) return Refused(what, why);
    const bool deleted = DeleteOneFile(place, &why);
    log_ += what + (deleted ? L" has been deleted" : L" was not deleted") + Because(why) + L"\r\n";
  }

  static std::wstring Because(const std::wstring& why) { return why.empty() ? L"" : L" (" + why + L")"; }

  void DeleteFolder(const SolutionEntry& e) {
    std::wstring why = e.refusal;
    const std::wstring place = why.empty() ? PlaceNow(e.target, e.place, PlaceKind::kFolder, &why) : L"";
    if (!why.empty()) return Refused(L"Folder = " + e.target, why);
    // Contents are deleted first, each with its own log line; the folder itself is then removed
    // whatever stayed inside, and only that removal's result is reported for it.
    DeleteContents(place, 1);
    const Status removed = ports_.files->RemoveFolder(place);
    log_ += (removed == kOk ? L"Folder deleted: " : L"Folder was not deleted: ") + e.target +
            Because(removed == kLinkRefused ? kLinkNotFollowed : L"") + L"\r\n";
  }

  // Lists the folder once, then deletes what the list holds through the file port, which
  // refuses any path that became a link meanwhile. Links in the list are never entered.
  void DeleteContents(const std::wstring& folder, int depth) {
    const std::wstring base = AddTrailingBackslash(folder);
    std::vector<FindEntry> entries;
    // The whole listing is gathered before anything is deleted, so removals do not disturb the
    // enumeration; "." and ".." are skipped.
    ports_.files->Find(base + L"*.*", [&entries](const FindEntry& e) {
      if (e.name != L"." && e.name != L"..") entries.push_back(e);
      return true;
    });
    for (const FindEntry& e : entries) {
      const std::wstring path = base + e.name;
      std::wstring why;
      bool deleted = false;
      if (IsLink(e.attributes)) {
        // A junction or symbolic link leads out of the folder: neither entered nor removed.
        why = kLinkNotFollowed;
      } else if (e.IsFolder() && depth >= kMaxFolderDepth) {
        // Called with depth 1 for the named folder; once depth reaches kMaxFolderDepth, subfolders
        // found there are left whole, while files at that level are still deleted.
        why = L"it lies too deep in the folder";
      } else if (e.IsFolder() && IsLinkAt(*ports_.files, path)) {
        why = kLinkNotFollowed;  // swapped for a link since it was listed
      } else if (e.IsFolder()) {
        DeleteContents(path, depth + 1);
        const Status removed = ports_.files->RemoveFolder(path);
        deleted = removed == kOk;
        if (removed == kLinkRefused) why = kLinkNotFollowed;
      } else {
        deleted = DeleteOneFile(path, &why);
      }
      // Every entry, file or folder, is logged with the "Folder deleted" wording, plus the reason
      // in parentheses when there is one.
      log_ += (deleted ? L"Folder deleted: " : L"Folder was not deleted: ") + path + Because(why) + L"\r\n";
    }
  }

  void DeleteValue(const SolutionEntry& e) {
    const RootName* root = FindRoot(e.root);
    const std::wstring what = L"Registry Item = " + e.root + L"\\" + e.subkey + L" /" + e.value;
    std::wstring why = e.refusal;
    // The rules are applied again even if queueing found none, so a root missing from kRoots is
    // refused before root is used.
    if (why.empty()) why = root ? KeyRefusal(*root, e.subkey) : L"it is no registry root of this program's list";
    if (!why.empty()) return Refused(what, why);
    bool deleted = false;
    // The value is deleted only after its current data is saved; a failed save leaves it and logs
    // it as not deleted.
    if (backup_.SaveValue(root->root, e.root, e.subkey, e.value))
      deleted = DeleteRegistryValue(*ports_.registry, root->root, e.subkey, e.value);
    if (deleted)
      log_ += what + L" has been deleted\r\n";
    else
      log_ += L"Registry Item =  " + e.root + L"\\" + e.subkey + L" /" + e.value + L" was not deleted\r\n";
  }

  // The library is never loaded (that would run its code), so it is not unregistered.
  void RemoveLibrary(const std::wstring& path, const std::wstring& listed, const std::wstring& refusal) {
    // A helper object with no registered library passes "" and logs nothing for it.
    if (path.empty()) return;
    std::wstring why = refusal;
    const std::wstring place = why.empty() ? PlaceNow(path, listed, PlaceKind::kFile, &why) : L"";
    if (!why.empty()) return Refused(L"Dll = " + path, why);
    // Logged for every allowed library before its deletion is tried.
    log_ += L"Dll = " + path + L" was not unregistered: libraries are not loaded to unregister them.\r\n";
    // FileThere is checked again because the file may be gone since listing; a missing file is
    // logged as not deleted with no reason.
    const bool deleted = !place.empty() && FileThere(*ports_.files, place) && DeleteOneFile(place, &why);
    log_ += L"Dll = " + path + (deleted ? L" has been deleted." : L" was not deleted.") + Because(why) + L"\r\n";
  }

  void RemoveHelperObject(const SolutionEntry& e) {
    if (!e.refusal.empty() || e.target.find(L'\\') != std::wstring::npos)
      return Refused(L"BHO = " + e.target, e.refusal.empty() ? L"it is not a class identifier" : e.refusal);
    // The library is handled first and apart: its refusal or failure does not stop removal of the
    // key.
    RemoveLibrary(e.library, e.place, e.library_refusal);
    const std::wstring path = std::wstring(kHelperObjectsKey) + L"\\" + e.target;
    // The key is deleted only when its key record and every value were saved.
    bool removed = SaveHelperObjectKey(path) && ports_.registry->DeleteKey(kHkeyLocalMachine, path) == kOk;
    log_ += L"BHO = " + e.target + (removed ? L" has been removed\r\n" : L" was not removed\r\n");
  }

  // The key first (restores re-create it empty), then each of its values.
  bool SaveHelperObjectKey(const std::wstring& path) {
    CRegistryItem key_item;
    key_item.RootKey = static_cast<std::uint32_t>(kHkeyLocalMachine);
    key_item.RootKeyName = L"HKEY_LOCAL_MACHINE";
    key_item.SubKey = path;
    if (!backup_.SaveRegistry(2, key_item)) return false;
    RegistryKey key;
    if (key.Open(*ports_.registry, kHkeyLocalMachine, path, RegAccess::Read) != kOk) return false;
    std::uint32_t subkeys = 0, values = 0;
    // Values are walked by index; one that cannot be named or saved fails the whole save and so
    // keeps the key.
    key.Counts(&subkeys, &values);
    for (std::uint32_t i = 0; i < values; ++i) {
      std::wstring name;
      std::uint32_t type = 0;
      if (key.ValueNameAt(i, &name, &type) != kOk) return false;
      if (!backup_.SaveValue(kHkeyLocalMachine, L"HKEY_LOCAL_MACHINE", path, name)) return false;
    }
    return true;
  }

  const Ports& ports_;
  SolutionBackup backup_;
  ProtectedFolders guard_;
  std::wstring log_;
};

}  // namespace

const wchar_t kSolutionChangesHeading[] = L"These changes will be made:";
const wchar_t kSolutionRefusedHeading[] = L"These will not be done:";
const wchar_t kSolutionNotDone[] = L"will not be done";

const wchar_t kSolutionDone[] =
    L"Our staff has thoroughly checked / repaired your Windows registry;\nyour computer is now free from errors caused "
    L"by spyware, adware and other type of malware. Click OK to proceed.";

// The entry as a code;argument line: an end-process entry carries the id it will end, and a
// registry entry its three name parts.
std::wstring SolutionEntry::Text() const {
  switch (code) {
    case kEndProcess: return L"1;" + std::to_wstring(process_id) + L";" + target;
    case kDeleteRegistryValue: return L"4;" + root + L";" + subkey + L";" + value;
    default: return std::to_wstring(code) + L";" + target;
  }
}

SolutionQueue ParseSolutionScript(const Ports& ports, const std::wstring& script) {
  SolutionQueue queue;
  ProtectedFolders guard(*ports.files, *ports.shell);
  // Commands are split at ';' and each at '%' into code and argument; empty pieces are skipped, a
  // command without argument is dropped and pieces past the second are ignored.
  for (const std::wstring& command : Tokens(script, L';')) {
    const std::vector<std::wstring> pieces = Tokens(command, L'%');
    if (pieces.size() < 2) continue;  // no argument
    QueueCommand(ports, guard, ReadDecimal(pieces[0]), pieces[1], queue);
  }
  return queue;
}

namespace {

// What the entry concerns, as the sentences name it.
std::wstring Subject(const SolutionEntry& e) {
  switch (e.code) {
    case kEndProcess: return L"the running program " + e.target + L" (process " + std::to_wstring(e.process_id) + L")";
    case kDeleteFile: return L"the file " + e.target;
    case kDeleteFolder: return L"the folder " + e.target;
    case kDeleteRegistryValue: return L"the registry value \"" + e.value + L"\" of " + e.root + L"\\" + e.subkey;
    case kDeleteLibrary: return L"the library " + e.target;
    case kRemoveHelperObject: return L"the browser helper object " + e.target;
    default: return e.target;
  }
}

// " (that is C:\Long\Name)" when the path leads elsewhere than its text says.
std::wstring LeadsTo(const std::wstring& path, const std::wstring& place) {
  if (place.empty()) return L"";
  // Trailing separators are trimmed no shorter than three characters, so "C:\" keeps its
  // backslash; "C:\Data\" against place "C:\Data" then adds nothing.
  std::wstring plain = path;
  while (plain.size() > 3 && (plain.back() == L'\\' || plain.back() == L'/')) plain.pop_back();
  return EqualsNoCase(plain, place) ? L"" : L" (that is " + place + L")";
}

}  // namespace

std::vector<SolutionChange> ListSolutionChanges(const SolutionQueue& queue) {
  std::vector<SolutionChange> changes;
  for (const SolutionEntry& e : queue) {
    // Refused entries name the change as asked for; allowed ones also say where a path leads.
    const std::wstring leads = e.refusal.empty() ? LeadsTo(e.target, e.place) : L"";
    std::wstring change;
    switch (e.code) {
      case kEndProcess: change = L"End " + Subject(e); break;
      case kDeleteFile: change = L"Delete " + Subject(e) + leads; break;
      case kDeleteFolder: change = L"Delete " + Subject(e) + leads + L" and everything in it"; break;
      case kDeleteRegistryValue: change = L"Delete " + Subject(e); break;
      case kDeleteLibrary:
        change = L"Delete " + Subject(e) + leads + (e.refusal.empty() ? L" (it is not run to unregister it)" : L"");
        break;
      case kRemoveHelperObject:
        change = L"Remove " + Subject(e);
        // A refused object, or one without a library, is named alone.
        if (!e.refusal.empty() || e.library.empty()) break;
        if (!e.library_refusal.empty()) {
          // The object goes, its library stays: two changes, one of them refused.
          changes.push_back({change, L""});
          changes.push_back({L"Delete its library " + e.library, e.library_refusal});
          // Both lines were pushed here, so the shared push below is skipped.
          continue;
        }
        change += L" and delete its library " + e.library + LeadsTo(e.library, e.place);
        break;
      default: continue;
    }
    changes.push_back({change, e.refusal});
  }
  return changes;
}

std::wstring DescribeSolution(const SolutionQueue& queue) {
  std::wstring made, refused;
  for (const SolutionChange& c : ListSolutionChanges(queue)) {
    if (c.refusal.empty())
      made += L"- " + c.change + L".\r\n";
    else
      refused += L"- " + c.change + L": " + kSolutionNotDone + L", because " + c.refusal + L".\r\n";
  }
  std::wstring text;
  if (!made.empty()) text += std::wstring(kSolutionChangesHeading) + L"\r\n" + made;
  // The refused block follows the allowed one, with a blank line between them only when both are
  // present.
  if (!refused.empty()) text += (text.empty() ? L"" : L"\r\n") + std::wstring(kSolutionRefusedHeading) + L"\r\n" + refused;
  return text;
}

std::wstring RunSolutionQueue(const Ports& ports, const SolutionQueue& queue) {
  // An empty queue returns the fixed success message rather than an empty log.
  if (queue.empty()) return kSolutionDone;
  SolutionRun run(ports);
  for (const SolutionEntry& e : queue) run.Run(e);
  return run.log();
}

std::wstring RunCustomSolution(const Ports& ports, const SolutionQueue& confirmed) {
  std::wstring log = RunSolutionQueue(ports, confirmed);
  // The support case is forgotten after every run, whatever the log says, an empty queue included.
  ForgetSupportCase(*ports.registry);
  return log;
}

}  // namespace orvane
