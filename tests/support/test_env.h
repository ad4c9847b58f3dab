#pragma once
// The platform a test runs on: in-memory ports natively, the Win32 adapters under Wine.
// Engine tests are written once against this and run in both.
#include <memory>
#include <string>

#include "platform/ports.h"
#include "support/recording_observer.h"
#include "platform/memory/test_clock.h"

namespace orvane_test {

class TestEnv {
 public:
  virtual ~TestEnv() = default;
  static TestEnv& Get();

  virtual const char* Name() const = 0;  // "memory" or "win32"
  // Starts from a clean state: the program's settings key, data folder and the scratch folder
  // are removed; the in-memory ports are rebuilt.
  virtual void Reset() = 0;
  virtual orvane::RegistryPort& registry() = 0;
  virtual orvane::FilePort& files() = 0;
  virtual orvane::VersionPort& versions() = 0;
  virtual orvane::SystemPort& system() = 0;
  virtual orvane::ShellPort& shell() = 0;
  virtual orvane::SchedulerPort& scheduler() = 0;
  virtual orvane::UrlCachePort& url_cache() = 0;
  virtual orvane::DatabasePort& databases() = 0;
  // WinINet under Wine (tests talk to servers on 127.0.0.1 only); a table of answers natively.
  virtual orvane::HttpPort& http() = 0;
  virtual orvane::ProcessPort& processes() = 0;
  // The system's MD5 and XML reader under Wine; portable ones natively.
  virtual orvane::DigestPort& digests() = 0;
  virtual orvane::XmlPort& xml() = 0;
  // Holds a database file the way a running browser does (an exclusive lock) until the
  // returned object is destroyed.
  virtual std::shared_ptr<void> HoldDatabaseLocked(const std::wstring& path) = 0;
  // An empty folder for the test's files, without a trailing backslash.
  virtual std::wstring Scratch() = 0;
  virtual void MakeFile(const std::wstring& path, const std::string& content = "x") = 0;
  virtual void MakeFolder(const std::wstring& path) = 0;
  // Holds the file open with no sharing, as another program can, until UnlockFiles (or the
  // next Reset).
  virtual bool LockFile(const std::wstring& path) = 0;
  virtual void UnlockFiles() = 0;
  // What another program of the signed-in user can do in the places the program cleans: a
  // link at `link` (whatever was there removed first) that leads to `target`, which may be
  // missing (a dangling link); and a second name for a file. Natively the in-memory files
  // learn them; under Wine they are made from the Linux side, where Wine shows a symbolic
  // link to a folder as a reparse point.
  virtual bool PlantLink(const std::wstring& link, const std::wstring& target) = 0;
  virtual bool PlantHardLink(const std::wstring& link, const std::wstring& existing) = 0;
  // Removes a planted link itself, never what it leads to.
  virtual void RemovePlantedLink(const std::wstring& link) = 0;
  bool Exists(const std::wstring& path) {
    return files().GetAttributes(path) != orvane::kInvalidAttributes;
  }

  // The ports with a test clock.
  orvane::Ports Install(orvane::ClockPort& clock) {
    orvane::Ports p;
    p.registry = &registry();
    p.files = &files();
    p.versions = &versions();
    p.system = &system();
    p.shell = &shell();
    p.scheduler = &scheduler();
    p.url_cache = &url_cache();
    p.databases = &databases();
    p.http = &http();
    p.processes = &processes();
    p.digests = &digests();
    p.xml = &xml();
    p.clock = &clock;
    return p;
  }
};

bool IsWin32Env();

}  // namespace orvane_test
