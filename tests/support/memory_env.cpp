/*
 * Builds the in-memory test environment that TestEnv::Get returns in this build, where every port
 * is an in-memory or portable implementation. Reset rebuilds the stateful stores and seeds the
 * same folders, environment variables, program file and version resource each time, so tests can
 * start from the same state. The database store is built over the file store. Locks a test takes
 * are remembered, so UnlockFiles can release them.
 */
#include <memory>

#include "platform/memory/expat_xml.h"
#include "platform/memory/memory_databases.h"
#include "platform/memory/memory_http.h"
#include "platform/memory/memory_processes.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_scheduler.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/memory_url_cache.h"
#include "platform/memory/memory_versions.h"
#include "platform/memory/portable_digest.h"
#include "support/test_env.h"

namespace orvane_test {
using namespace orvane;

namespace {

// Reports a fixed user name and an elevated process, and treats no drive letter as a network
// drive.
class FakeSystem : public SystemPort {
 public:
  std::wstring UserName() override { return L"tester"; }
  OsVersion Version() override { return OsVersion{true, 6}; }
  bool IsElevated() override { return true; }
  bool IsNetworkDrive(wchar_t) override { return false; }
};

class MemoryEnv : public TestEnv {
 public:
  MemoryEnv() { Reset(); }
  const char* Name() const override { return "memory"; }
  void Reset() override {
    // Locked paths are forgotten without unlocking, since the file store that holds the locks is
    // replaced below.
    locked_.clear();
    shell_.reset();
    // The database store holds a reference to the file store, so it is destroyed before files_ is
    // replaced and rebuilt afterwards over the new one.
    databases_.reset();
    registry_ = std::make_unique<MemoryRegistry>();
    files_ = std::make_unique<MemoryFiles>();
    versions_ = std::make_unique<MemoryVersions>();
    shell_ = std::make_unique<MemoryShell>();
    scheduler_ = std::make_unique<MemoryScheduler>();
    url_cache_ = std::make_unique<MemoryUrlCache>();
    databases_ = std::make_unique<MemoryDatabases>(*files_);
    http_ = std::make_unique<MemoryHttp>();
    processes_ = std::make_unique<MemoryProcesses>();
    // Where a special folder and an environment variable name the same place (roaming and local
    // app data, the Windows folder), both give the same path, so code that asks either way finds
    // one layout.
    shell_->SetSpecialFolder(kCsidlAppData, L"C:\\users\\tester\\AppData\\Roaming");
    shell_->SetSpecialFolder(kCsidlLocalAppData, L"C:\\users\\tester\\AppData\\Local");
    shell_->SetSpecialFolder(kCsidlCommonAppData, L"C:\\ProgramData");
    shell_->SetSpecialFolder(kCsidlWindows, L"C:\\windows");
    shell_->SetSpecialFolder(kCsidlInternetCache, L"C:\\users\\tester\\AppData\\Local\\Microsoft\\Windows\\INetCache");
    shell_->SetSpecialFolder(kCsidlDesktop, L"C:\\users\\tester\\Desktop");
    files_->SetEnvironment(L"LOCALAPPDATA", L"C:\\users\\tester\\AppData\\Local");
    files_->SetEnvironment(L"APPDATA", L"C:\\users\\tester\\AppData\\Roaming");
    files_->SetEnvironment(L"USERPROFILE", L"C:\\users\\tester");
    files_->SetEnvironment(L"WinDir", L"C:\\windows");
    files_->SetEnvironment(L"SystemRoot", L"C:\\windows");
    files_->SetEnvironment(L"TEMP", L"C:\\users\\tester\\Temp");
    // Only these folders are added up front; other paths named above, such as the desktop or Temp,
    // are not added.
    files_->AddFolder(L"C:\\users\\tester\\AppData\\Roaming");
    files_->AddFolder(L"C:\\windows\\system32");
    files_->AddFolder(L"C:\\scratch");
    files_->SetModuleFileName(L"C:\\Program Files\\Orvane\\Orvane.exe");
    files_->AddFile(L"C:\\Program Files\\Orvane\\Orvane.exe", "MZ");
    // The program's own version resource: the translation pair 0x0409/0x04b0 is why the string
    // keys sit under the 040904b0 block.
    MemoryVersions::Resource own;
    own.translations = {{0x0409, 0x04b0}};
    own.strings[L"\\StringFileInfo\\040904b0\\ProductVersion"] = L"1.0.0.0";
    own.strings[L"\\StringFileInfo\\040904b0\\ReleaseDate"] = L"12-DEC-2026";
    versions_->Add(L"C:\\Program Files\\Orvane\\Orvane.exe", own);
  }
  RegistryPort& registry() override { return *registry_; }
  FilePort& files() override { return *files_; }
  VersionPort& versions() override { return *versions_; }
  SystemPort& system() override { return system_; }
  ShellPort& shell() override { return *shell_; }
  SchedulerPort& scheduler() override { return *scheduler_; }
  UrlCachePort& url_cache() override { return *url_cache_; }
  MemoryShell& memory_shell() { return *shell_; }
  DatabasePort& databases() override { return *databases_; }
  HttpPort& http() override { return *http_; }
  ProcessPort& processes() override { return *processes_; }
  DigestPort& digests() override { return digests_; }
  XmlPort& xml() override { return xml_; }
  // Keeps the named database locked until the last copy of the returned pointer goes; the pointer
  // does not own the store, and its deleter only lifts the lock.
  std::shared_ptr<void> HoldDatabaseLocked(const std::wstring& path) override {
    MemoryDatabases* databases = databases_.get();
    databases->HoldLock(path);
    return std::shared_ptr<void>(databases, [path](void* d) { static_cast<MemoryDatabases*>(d)->HoldLock(path, false); });
  }
  std::wstring Scratch() override { return L"C:\\scratch"; }
  void MakeFile(const std::wstring& path, const std::string& content) override {
    files_->AddFile(path, content);
  }
  void MakeFolder(const std::wstring& path) override { files_->AddFolder(path); }
  bool PlantLink(const std::wstring& link, const std::wstring& target) override {
    const std::uint32_t attributes = files_->GetAttributes(target);
    // A link is made as a folder link only when its target exists and is a directory; a missing
    // target gives a file link.
    files_->AddLink(link, target, attributes != kInvalidAttributes && (attributes & kAttrDirectory));
    return true;
  }
  void RemovePlantedLink(const std::wstring& link) override { files_->RemoveLink(link); }
  bool PlantHardLink(const std::wstring& link, const std::wstring& existing) override {
    files_->AddHardLink(link, existing);
    FileFacts facts;
    // Success means the file store now counts more than one name for the file.
    return files_->Inspect(link, &facts) == kOk && facts.hard_links > 1;
  }
  bool LockFile(const std::wstring& path) override {
    // A missing file cannot be locked, so it is not added to locked_.
    if (!files_->Exists(path)) return false;
    files_->Lock(path);
    locked_.push_back(path);
    return true;
  }
  void UnlockFiles() override {
    for (const auto& path : locked_) files_->Lock(path, false);
    locked_.clear();
  }

  MemoryVersions& memory_versions() { return *versions_; }

 private:
  std::unique_ptr<MemoryRegistry> registry_;
  std::unique_ptr<MemoryFiles> files_;
  std::unique_ptr<MemoryVersions> versions_;
  std::unique_ptr<MemoryShell> shell_;
  std::unique_ptr<MemoryScheduler> scheduler_;
  std::unique_ptr<MemoryUrlCache> url_cache_;
  std::unique_ptr<MemoryDatabases> databases_;
  std::unique_ptr<MemoryHttp> http_;
  std::unique_ptr<MemoryProcesses> processes_;
  FakeSystem system_;
  PortableDigest digests_;
  ExpatXml xml_;
  std::vector<std::wstring> locked_;
};

}  // namespace

TestEnv& TestEnv::Get() {
  // One environment per test process, built on the first call, whose constructor runs Reset once.
  static MemoryEnv env;
  return env;
}

// This build always runs against the in-memory ports.
bool IsWin32Env() { return false; }

}  // namespace orvane_test
