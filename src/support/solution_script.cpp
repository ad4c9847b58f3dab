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
#include "support/support_service.h"
#include "support/tokens.h"

namespace orvane {
namespace {

constexpr wchar_t kHelperObjectsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr std::size_t kLibraryPathBytes = 1024;
// Values are read whole for their backup; larger ones are left alone rather than lost.
constexpr std::size_t kBackupValueBytes = 1u << 20;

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

bool HasWildcard(const std::wstring& path) { return path.find_first_of(L"*?") != std::wstring::npos; }

// A plain file or folder at exactly this path (a wildcard would match other names).
bool FileThere(FilePort& files, const std::wstring& path) {
  if (HasWildcard(path)) return false;
  const std::uint32_t a = files.GetAttributes(path);
  return a != kInvalidAttributes && (a & kAttrDirectory) == 0;
}
bool FolderThere(FilePort& files, const std::wstring& path) {
  if (HasWildcard(path)) return false;
  const std::uint32_t a = files.GetAttributes(path);
  return a != kInvalidAttributes && (a & kAttrDirectory) != 0;
}
bool IsLink(std::uint32_t attributes) { return (attributes & kAttrReparsePoint) != 0; }

std::wstring RegisteredLibrary(RegistryPort& reg, const std::wstring& id) {
  RegistryKey key;
  if (key.Open(reg, kHkeyClassesRoot, L"CLSID\\" + id + L"\\InprocServer32", RegAccess::Read) != kOk) return L"";
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  if (key.ReadRaw(L"", kLibraryPathBytes, &type, &data) != kOk) return L"";
  return ValueDataText(type, data);
}

void QueueCommand(const Ports& ports, int code, const std::wstring& argument, SolutionQueue& queue) {
  SolutionEntry entry;
  entry.code = code;
  entry.target = argument;
  switch (code) {
    case kEndProcess:
      for (const RunningProcess& p : ports.processes->Running()) {
        if (p.name != argument) continue;
        entry.process_id = p.id;
        queue.push_back(entry);
      }
      return;
    case kDeleteFile:
    case kDeleteLibrary:
      if (FileThere(*ports.files, argument)) queue.push_back(entry);
      return;
    case kDeleteFolder:
      if (FolderThere(*ports.files, argument)) queue.push_back(entry);
      return;
    case kDeleteRegistryValue: {
      const std::vector<std::wstring> parts = Tokens(argument, L':');
      if (parts.size() < 3) return;
      const RootName* root = FindRoot(parts[0]);
      if (!root) return;
      RegistryKey key;
      if (key.Open(*ports.registry, root->root, parts[1], RegAccess::Read) != kOk) return;
      std::uint32_t type = 0;
      std::vector<std::uint8_t> data;
      const Status found = key.ReadRaw(parts[2], 0, &type, &data);
      if (found != kOk && found != kMoreData) return;
      entry.target.clear();
      entry.root = parts[0];
      entry.subkey = parts[1];
      entry.value = parts[2];
      queue.push_back(entry);
      return;
    }
    case kRemoveHelperObject: {
      RegistryKey key;
      if (key.Open(*ports.registry, kHkeyLocalMachine, std::wstring(kHelperObjectsKey) + L"\\" + argument,
                   RegAccess::Read) != kOk)
        return;
      entry.library = RegisteredLibrary(*ports.registry, argument);
      queue.push_back(entry);
      return;
    }
    default:
      return;  // an unknown code
  }
}

// The two backup sets of one run, opened when first needed: files (restored as files) and
// registry entries.
class SolutionBackup {
 public:
  explicit SolutionBackup(const Ports& ports) : ports_(ports) {}

  // Saves the file; false (and the file must stay) when it could not be saved.
  bool SaveFile(const std::wstring& path) {
    if (!Open(files_, L"Junk")) return false;
    Status copied = kOk;
    const std::wstring copy = CopyToBackup(*ports_.files, path, files_.copy_folder, ++copies_, &copied);
    if (copied != kOk) return false;
    CError record;
    record.ErrorType = 0;
    record.FilePath = path;
    record.Reason = L"Deleted by a custom solution";
    const bool ok = AppendBackupRecord(*ports_.files, files_.index_path, record, copy) == kOk;
    record.FilePath.clear();  // a discarded record would otherwise remove the emptied folder
    return ok;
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
    if (key.ReadRaw(name, kBackupValueBytes, &type, &data) != kOk) return false;
    CRegistryItem item;
    item.ValueType = static_cast<std::int32_t>(type);
    item.RootKey = static_cast<std::uint32_t>(root);
    item.RootKeyName = root_name;
    item.SubKey = subkey;
    item.ValueName = name;
    item.ValueData = CarriesBytesAsHex(item.ValueType) ? HexBytesText(data) : ValueDataText(type, data);
    return SaveRegistry(1, item);
  }

 private:
  bool Open(BackupSet& set, const wchar_t* kind) {
    if (!set.IsOpen()) set = OpenBackupSet(*ports_.files, *ports_.clock, kind);
    return set.IsOpen();
  }

  const Ports& ports_;
  BackupSet files_, registry_;
  int copies_ = 0;
};

class SolutionRun {
 public:
  explicit SolutionRun(const Ports& ports) : ports_(ports), backup_(ports) {}

  void Run(const SolutionEntry& e) {
    switch (e.code) {
      case kEndProcess: EndProcess(e); break;
      case kDeleteFile:
        log_ += L"File = " + e.target + (DeleteFile(e.target) ? L" has been deleted\r\n" : L" was not deleted\r\n");
        break;
      case kDeleteFolder: DeleteFolder(e.target); break;
      case kDeleteRegistryValue: DeleteValue(e); break;
      case kDeleteLibrary: RemoveLibrary(e.target); break;
      case kRemoveHelperObject: RemoveHelperObject(e); break;
      default: break;
    }
  }
  const std::wstring& log() const { return log_; }

 private:
  // Only the program that was listed: an id that now names another program is left alone.
  void EndProcess(const SolutionEntry& e) {
    bool same = false;
    for (const RunningProcess& p : ports_.processes->Running())
      if (p.id == e.process_id && p.name == e.target) same = true;
    const bool ended = same && ports_.processes->End(e.process_id);
    log_ += L"Process = " + e.target + (ended ? L" has been killed\r\n" : L" was not killed\r\n");
  }

  bool DeleteFile(const std::wstring& path) {
    return backup_.SaveFile(path) && ports_.files->RemoveFile(path) == kOk;
  }

  void DeleteFolder(const std::wstring& folder) {
    if (IsProtectedFolder(*ports_.files, folder)) {
      log_ += L"Folder was not deleted: " + folder + L" (a drive root or system folder is never deleted)\r\n";
      return;
    }
    const std::uint32_t a = ports_.files->GetAttributes(folder);
    if (a != kInvalidAttributes && IsLink(a)) {
      log_ += L"Folder was not deleted: " + folder + L" (a link to another place is not followed)\r\n";
      return;
    }
    DeleteContents(folder);
    const bool removed = ports_.files->RemoveFolder(folder) == kOk;
    log_ += (removed ? L"Folder deleted: " : L"Folder was not deleted: ") + folder + L"\r\n";
  }

  void DeleteContents(const std::wstring& folder) {
    const std::wstring base = AddTrailingBackslash(folder);
    std::vector<FindEntry> entries;
    ports_.files->Find(base + L"*.*", [&entries](const FindEntry& e) {
      if (e.name != L"." && e.name != L"..") entries.push_back(e);
      return true;
    });
    for (const FindEntry& e : entries) {
      const std::wstring path = base + e.name;
      if (e.IsFolder() && IsLink(e.attributes)) {
        // A junction or symbolic link leads out of the folder: neither entered nor removed.
        log_ += L"Folder was not deleted: " + path + L" (a link to another place is not followed)";
      } else if (e.IsFolder()) {
        DeleteContents(path);
        log_ += (ports_.files->RemoveFolder(path) == kOk ? L"Folder deleted: " : L"Folder was not deleted: ") + path;
      } else {
        log_ += (DeleteFile(path) ? L"Folder deleted: " : L"Folder was not deleted: ") + path;
      }
      log_ += L"\r\n";
    }
  }

  void DeleteValue(const SolutionEntry& e) {
    const RootName* root = FindRoot(e.root);
    bool deleted = false;
    if (root && root->deletable && backup_.SaveValue(root->root, e.root, e.subkey, e.value))
      deleted = DeleteRegistryValue(*ports_.registry, root->root, e.subkey, e.value);
    if (deleted)
      log_ += L"Registry Item = " + e.root + L"\\" + e.subkey + L" /" + e.value + L" has been deleted\r\n";
    else
      log_ += L"Registry Item =  " + e.root + L"\\" + e.subkey + L" /" + e.value + L" was not deleted\r\n";
  }

  // The library is never loaded (that would run its code), so it is not unregistered.
  void RemoveLibrary(const std::wstring& path) {
    if (path.empty()) return;
    log_ += L"Dll = " + path + L" was not unregistered: libraries are not loaded to unregister them.\r\n";
    const bool deleted = FileThere(*ports_.files, path) && DeleteFile(path);
    log_ += L"Dll = " + path + (deleted ? L" has been deleted.\r\n" : L" was not deleted.\r\n");
  }

  void RemoveHelperObject(const SolutionEntry& e) {
    RemoveLibrary(e.library);
    const std::wstring path = std::wstring(kHelperObjectsKey) + L"\\" + e.target;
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
  std::wstring log_;
};

}  // namespace

const wchar_t kSolutionDone[] =
    L"Our staff has thoroughly checked / repaired your Windows registry;\nyour computer is now free from errors caused "
    L"by spyware, adware and other type of malware. Click OK to proceed.";

std::wstring SolutionEntry::Text() const {
  switch (code) {
    case kEndProcess: return L"1;" + std::to_wstring(process_id) + L";" + target;
    case kDeleteRegistryValue: return L"4;" + root + L";" + subkey + L";" + value;
    default: return std::to_wstring(code) + L";" + target;
  }
}

SolutionQueue ParseSolutionScript(const Ports& ports, const std::wstring& script) {
  SolutionQueue queue;
  for (const std::wstring& command : Tokens(script, L';')) {
    const std::vector<std::wstring> pieces = Tokens(command, L'%');
    if (pieces.size() < 2) continue;  // no argument
    QueueCommand(ports, ReadDecimal(pieces[0]), pieces[1], queue);
  }
  return queue;
}

std::wstring DescribeSolution(const SolutionQueue& queue) {
  std::wstring text;
  for (const SolutionEntry& e : queue) {
    switch (e.code) {
      case kEndProcess:
        text += L"- End the running program " + e.target + L" (process " + std::to_wstring(e.process_id) + L").";
        break;
      case kDeleteFile: text += L"- Delete the file " + e.target + L"."; break;
      case kDeleteFolder: text += L"- Delete the folder " + e.target + L" and everything in it."; break;
      case kDeleteRegistryValue:
        if (FindRoot(e.root)->deletable)
          text += L"- Delete the registry value \"" + e.value + L"\" of " + e.root + L"\\" + e.subkey + L".";
        else
          text += L"- Leave the registry value \"" + e.value + L"\" of " + e.root + L"\\" + e.subkey +
                  L" (values of other users are not deleted).";
        break;
      case kDeleteLibrary: text += L"- Delete the library " + e.target + L" (it is not run to unregister it)."; break;
      case kRemoveHelperObject:
        text += L"- Remove the browser helper object " + e.target +
                (e.library.empty() ? std::wstring(L".") : L" and delete its library " + e.library + L".");
        break;
      default: continue;
    }
    text += L"\r\n";
  }
  return text;
}

std::wstring RunSolutionQueue(const Ports& ports, const SolutionQueue& queue) {
  if (queue.empty()) return kSolutionDone;
  SolutionRun run(ports);
  for (const SolutionEntry& e : queue) run.Run(e);
  return run.log();
}

std::wstring RunCustomSolution(const Ports& ports, const SolutionQueue& confirmed) {
  std::wstring log = RunSolutionQueue(ports, confirmed);
  ForgetSupportCase(*ports.registry);
  return log;
}

}  // namespace orvane
