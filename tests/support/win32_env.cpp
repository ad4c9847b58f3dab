#include <windows.h>

#include <sqlite3.h>


#include "base/utf16.h"
#include "core/file_services.h"
#include "support/reg_file.h"
#include "platform/win32/win32_ports.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {

// The Linux name of a Windows path inside the prefix; "" when Wine cannot say.
std::string UnixPathOf(const std::wstring& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unix_name = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unix_name) return "";
  char* name = unix_name(path.c_str());
  if (!name) return "";
  std::string out = name;
  HeapFree(GetProcessHeap(), 0, name);  // Wine hands the names out from the process heap
  return out;
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Runs a shell command on the Linux side (Wine starts a non-PE file as a host process) and
// waits until it is done. Wine gives no handle to such a process, and a link to nothing is
// invisible to Windows programs there, so the command's end shows by a file it then makes.
bool RunHostCommand(const std::string& command) {
  static int serial = 0;
  const std::wstring marker = L"C:\\orvane-host-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
  const std::string unix_marker = UnixPathOf(L"C:\\") + "/" + ToUtf8(marker.substr(3));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // Wine splits the command line by the Windows rules: one quoted argument, quotes escaped.
  std::string script = command + " && touch \"" + unix_marker + "\"";
  std::string quoted;
  for (char c : script) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  std::wstring line = Widen("sh -c \"" + quoted + "\"");
  if (!CreateProcessW(L"\\\\?\\unix\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  for (int i = 0; i < 400; ++i) {
    if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
      DeleteFileW(marker.c_str());
      return true;
    }
    Sleep(10);
  }
  return false;
}

// The Linux name of a path whose last part may not exist (or be a link to nothing).
std::string UnixNameOf(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  // "C:" alone would name the current folder of drive C, not its root.
  return UnixPathOf(path.substr(0, slash + (slash == 2 ? 1 : 0))) + "/" + ToUtf8(path.substr(slash + 1));
}

// The link itself goes, never what it leads to.
void RemoveLink(const std::wstring& path) { RunHostCommand("rm -f \"" + UnixNameOf(path) + "\""); }

void RemoveTree(FilePort& files, const std::wstring& folder) {
  std::vector<std::pair<std::wstring, bool>> entries;
  files.Find(folder + L"\\*", [&](const FindEntry& e) {
    if (e.name == L"." || e.name == L"..") return true;
    if (e.attributes & kAttrReparsePoint) RemoveLink(folder + L"\\" + e.name);
    else entries.emplace_back(folder + L"\\" + e.name, e.IsFolder());
    return true;
  });
  for (const auto& [path, is_folder] : entries) {
    if (is_folder) {
      RemoveTree(files, path);
    } else if (files.RemoveFile(path) != kOk) {
      files.SetAttributes(path, kAttrNormal);
      // A link to a file, or to nothing, shows as a plain file under Wine, which the file
      // port refuses to delete: the name goes from the Linux side.
      if (files.RemoveFile(path) != kOk) RemoveLink(path);
    }
  }
  files.RemoveFolder(folder);
}

class Win32Env : public TestEnv {
 public:
  Win32Env() {
    // Outside the temporary folder: the junk scans and repairs under test walk that folder.
    scratch_ = L"C:\\orvane-test";
    Reset();
  }
  const char* Name() const override { return "win32"; }
  void Reset() override {
    UnlockFiles();
    // From the Linux side, which never follows a link and sees links to nothing too.
    RunHostCommand("rm -rf \"" + UnixNameOf(scratch_) + "\"");
    ports_.files.CreateFolder(scratch_);
    RemoveTree(ports_.files, AppDataFolder(ports_.files));
    DeleteKeyTree(ports_.registry, kHkeyLocalMachine, L"Software\\Orvane");
  }
  RegistryPort& registry() override { return ports_.registry; }
  FilePort& files() override { return ports_.files; }
  VersionPort& versions() override { return ports_.versions; }
  SystemPort& system() override { return ports_.system; }
  ShellPort& shell() override { return ports_.shell; }
  SchedulerPort& scheduler() override { return ports_.scheduler; }
  UrlCachePort& url_cache() override { return ports_.url_cache; }
  DatabasePort& databases() override { return ports_.databases; }
  HttpPort& http() override { return ports_.http; }
  ProcessPort& processes() override { return ports_.processes; }
  DigestPort& digests() override { return ports_.digests; }
  XmlPort& xml() override { return ports_.xml; }
  std::shared_ptr<void> HoldDatabaseLocked(const std::wstring& path) override {
    sqlite3* db = nullptr;
    if (sqlite3_open16(path.c_str(), &db) == SQLITE_OK)
      sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    return std::shared_ptr<void>(db, [](void* d) {
      if (!d) return;
      sqlite3_exec(static_cast<sqlite3*>(d), "ROLLBACK;", nullptr, nullptr, nullptr);
      sqlite3_close(static_cast<sqlite3*>(d));
    });
  }
  std::wstring Scratch() override { return scratch_; }
  void MakeFile(const std::wstring& path, const std::string& content) override {
    std::size_t slash = path.find_last_of(L'\\');
    MakeFolder(path.substr(0, slash));
    ports_.files.WriteFile(path, std::vector<std::uint8_t>(content.begin(), content.end()));
  }
  bool LockFile(const std::wstring& path) override {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    locked_.push_back(h);
    return true;
  }
  void UnlockFiles() override {
    for (HANDLE h : locked_) CloseHandle(h);
    locked_.clear();
  }
  bool PlantLink(const std::wstring& link, const std::wstring& target) override {
    const std::string unix_link = UnixNameOf(link);
    return RunHostCommand("rm -rf \"" + unix_link + "\"; ln -s \"" + UnixNameOf(target) + "\" \"" + unix_link + "\"");
  }
  void RemovePlantedLink(const std::wstring& link) override { RemoveLink(link); }
  bool PlantHardLink(const std::wstring& link, const std::wstring& existing) override {
    return RunHostCommand("ln \"" + UnixNameOf(existing) + "\" \"" + UnixNameOf(link) + "\"") &&
           GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  void MakeFolder(const std::wstring& path) override {
    if (path.empty() || Exists(path)) return;
    std::size_t slash = path.find_last_of(L'\\');
    if (slash != std::wstring::npos) MakeFolder(path.substr(0, slash));
    ports_.files.CreateFolder(path);
  }

 private:
  Win32Ports ports_;
  std::wstring scratch_;
  std::vector<HANDLE> locked_;
};

}  // namespace

TestEnv& TestEnv::Get() {
  static Win32Env env;
  return env;
}

bool IsWin32Env() { return true; }

}  // namespace orvane_test
