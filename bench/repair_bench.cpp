// Repair of 10,000 junk files and 10,000 registry values, backups and copies included,
// against a bare loop that deletes the same items, in the same run. Natively on the
// in-memory ports (the ratio printed for information), under Wine on the real ones (goal 2).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/silent_observer.h"
#include "scan/error.h"
#include "core/data_file.h"
#include "engine/engine.h"
#include "core/file_services.h"
#include "core/registry_access.h"
#include "core/registry_key.h"
#include "base/utf16.h"
#include "support/reg_file.h"
#include "repair/backup_store.h"
#include "repair/restore.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/win32_ports.h"
#else
#include "platform/memory/memory_ports.h"
#endif

using namespace orvane;

namespace {

constexpr int kFiles = 10000, kValues = 10000, kFolders = 100, kKeys = 100;
const wchar_t kBenchKey[] = L"Software\\OrvaneBench";

struct Workload {
  std::wstring folder;
  std::vector<CError> problems;
};

std::wstring KeyOf(int i) { return std::wstring(kBenchKey) + L"\\K" + std::to_wstring(i % kKeys); }
std::wstring ValueOf(int i) { return L"Value" + std::to_wstring(i); }
std::wstring DataOf(int i) { return L"C:\\Program Files\\Gone\\program" + std::to_wstring(i) + L".exe"; }
std::wstring FileOf(const std::wstring& folder, int i) {
  return folder + L"\\d" + std::to_wstring(i % kFolders) + L"\\junk" + std::to_wstring(i) + L".tmp";
}

// The items as they are before each measured run, and the problems a scan reports for them:
// values of the startup section, files of the Windows temporary folder (half) and of the
// temporary files (half, which also removes their emptied folders).
Workload Prepare(const Ports& ports, const std::wstring& folder) {
  Workload w{folder, {}};
  RegistryPort& reg = *ports.registry;
  FilePort& files = *ports.files;
  for (int k = 0; k < kKeys; ++k) {
    RegistryKey key;
    key.Create(reg, kHkeyCurrentUser, KeyOf(k));
    for (int i = k; i < kValues; i += kKeys)
      reg.SetValue(key.Handle(), ValueOf(i), kRegSz, EncodeUtf16le(DataOf(i), true));
  }
  EnsureFolder(files, folder);
  for (int d = 0; d < kFolders; ++d) files.CreateFolder(folder + L"\\d" + std::to_wstring(d));
  const std::vector<std::uint8_t> content(96, 'j');
  for (int i = 0; i < kFiles; ++i) files.WriteFile(FileOf(folder, i), content);
  for (int i = 0; i < kValues; ++i) {
    CError e;
    e.ErrorType = 1;
    e.Section = 4;
    e.FilePath = DataOf(i);
    e.Reason = L"The value contains an invalid path " + DataOf(i);
    e.ErrorTitle = L"The file is missing or invalid.";
    e.Item = {1, kHkeyCurrentUser, L"HKEY_CURRENT_USER", KeyOf(i), ValueOf(i), DataOf(i), 0};
    w.problems.push_back(e);
  }
  for (int i = 0; i < kFiles; ++i) {
    CError e;
    e.ErrorType = 0;
    e.Section = i % 2 ? 13 : 15;
    e.FilePath = FileOf(folder, i);
    e.Reason = L"The target file for " + e.FilePath + L" file";
    e.ErrorTitle = L"Temp Clean";
    w.problems.push_back(e);
  }
  return w;
}

void CleanUp(const Ports& ports, const std::wstring& folder) {
  DeleteFolderTree(*ports.files, folder);
  DeleteFolderTree(*ports.files, BackupRoot(*ports.files));
  DeleteKeyTree(*ports.registry, kHkeyCurrentUser, kBenchKey);
}

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What deleting the items costs without a repair around it.
void BareLoop(const Ports& ports, const Workload& w) {
  for (const CError& p : w.problems) {
    if (p.ErrorType == 1) DeleteRegistryValue(*ports.registry, p.Item.RootKey, p.Item.SubKey, p.Item.ValueName);
    else ports.files->RemoveFile(p.FilePath);
  }
}

void Repair(CPelluraEngine& engine) {
  SilentObserver observer;
  engine.Repair().Start(static_cast<std::int32_t>(engine.ScanList().Count()), observer);
  engine.Repair().Wait();
}

}  // namespace

int main() {
#ifdef _WIN32
  Win32Ports win32;
  Ports ports = win32.All();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"orvane-bench";
#else
  MemoryPorts memory;
  memory.files.SetModuleFileName(L"C:\\Program Files\\Orvane\\Orvane.exe");
  memory.files.AddFolder(L"C:\\Program Files\\Orvane");
  memory.files.SetEnvironment(L"APPDATA", L"C:\\users\\bench\\AppData\\Roaming");
  Ports ports = memory.All();
  const std::wstring folder = L"C:\\bench";
#endif
  CleanUp(ports, folder);

  // Best of several for each, the order switching every round so that neither side always runs
  // on a disk the other one has just warmed or filled.
  double bare = 1e300, repair = 1e300;
  int repaired = 0;
  auto measure_bare = [&] {
    Workload w = Prepare(ports, folder);
    bare = std::min(bare, Seconds([&] { BareLoop(ports, w); }));
    CleanUp(ports, folder);
  };
  auto measure_repair = [&] {
    Workload w = Prepare(ports, folder);
    NoPacing no_pacing;
    CPelluraEngine engine(ports, no_pacing);
    for (const CError& p : w.problems) engine.ScanList().Add(p);
    w.problems.clear();
    repair = std::min(repair, Seconds([&] { Repair(engine); }));
    repaired = engine.Repair().Thread()->Outcome().repaired;
    CleanUp(ports, folder);
  };
#ifdef _WIN32
  const int rounds = 5;
#else
  const int rounds = 11;  // a native round is a few hundredths of a second: a stray load spoils one easily
#endif
  for (int round = 0; round < rounds; ++round) {
    if (round % 2) {
      measure_repair();
      measure_bare();
    } else {
      measure_bare();
      measure_repair();
    }
  }
  std::printf("repair: %d of %d problems repaired\n", repaired, kFiles + kValues);
  const char kName[] = "repair of 10,000 junk files and 10,000 values against deleting them";
#ifdef _WIN32
  orvane_bench::PrintRatio(kName, repair, bare, 2.0);
#else
  // In memory a delete is a map erase, against which any backup at all is a large factor: the
  // goal is the real file system's, under Wine.
  orvane_bench::PrintInformationRatio(kName, repair, bare, "bare in-memory deletes; the goal is under Wine");
#endif
  return repaired == kFiles + kValues ? 0 : 1;
}
