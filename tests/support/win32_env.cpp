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

// Runs a Linux program (Wine starts a non-PE file as a host process) and waits for it.
bool RunHostProgram(const std::wstring& program, const std::string& command_line) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring line = Widen(command_line);
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  DWORD code = 1;
  if (pi.hProcess) {
    WaitForSingleObject(pi.hProcess, 30000);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
  }
  return code == 0;
}

// The link itself goes, never what it leads to.
void RemoveLink(const std::wstring& path) {
  const std::string unix_path = UnixPathOf(path);
  if (!unix_path.empty()) RunHostProgram(L"\\\\?\\unix\\bin\\rm", "rm -f \"" + unix_path + "\"");
}

void RemoveTree(FilePort& files, const std::wstring& folder) {
  std::vector<std::pair<std::wstring, bool>> entries;
  files.Find(folder + L"\\*", [&](const FindEntry& e) {
    if (e.name == L"." || e.name == L"..") return true;
    if (e.attributes & kAttrReparsePoint) RemoveLink(folder + L"\\" + e.name);
    else entries.emplace_back(folder + L"\\" + e.name, e.IsFolder());
    return true;
  });
  for (const auto& [path, is_folder] : entries) {
    // A link to a file shows as a plain file under Wine: the file port refuses to delete it.
    if (!is_folder && files.RemoveFile(path) == kLinkRefused) {
      RemoveLink(path);
      continue;
    }
    if (is_folder) {
      RemoveTree(files, path);
    } else {
      files.SetAttributes(path, kAttrNormal);
      files.RemoveFile(path);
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
    RemoveTree(ports_.files, scratch_);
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
    FileFacts facts;
    if (ports_.files.Inspect(link, &facts) == kOk) {
      if (facts.attributes & kAttrReparsePoint) RemoveLink(link);
      else if (facts.attributes & kAttrDirectory) RemoveTree(ports_.files, link);
      else ports_.files.RemoveFile(link);
    }
    // A missing target is named by where it would be: its folder has to exist.
    std::string unix_target = UnixPathOf(target);
    if (unix_target.empty()) {
      const std::size_t slash = target.rfind(L'\\');
      unix_target = UnixPathOf(target.substr(0, slash)) + "/" + ToUtf8(target.substr(slash + 1));
    }
    const std::size_t slash = link.rfind(L'\\');
    const std::string unix_link = UnixPathOf(link.substr(0, slash)) + "/" + ToUtf8(link.substr(slash + 1));
    return RunHostProgram(L"\\\\?\\unix\\bin\\ln", "ln -s \"" + unix_target + "\" \"" + unix_link + "\"");
  }
  void RemovePlantedLink(const std::wstring& link) override { RemoveLink(link); }
  bool PlantHardLink(const std::wstring& link, const std::wstring& existing) override {
    const std::size_t slash = link.rfind(L'\\');
    const std::string unix_link = UnixPathOf(link.substr(0, slash)) + "/" + ToUtf8(link.substr(slash + 1));
    return RunHostProgram(L"\\\\?\\unix\\bin\\ln", "ln \"" + UnixPathOf(existing) + "\" \"" + unix_link + "\"");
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
