// The temporary-files scan (section 15) over 100,000 files in 1,000 folders, against a bare
// recursive walk of the same tree through the same file port. Natively the tree lives in the
// in-memory file system; under Wine it is made of real files in the prefix's temporary
// folder and removed afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <functional>
#include <string>

#include "bench_util.h"
#include "engine/silent_observer.h"
#include "scan/error.h"
#include "cleaners/temp_folder_scan.h"
#include "core/file_services.h"
#include "platform/ports.h"
#include "scan/scan_context.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/win32_ports.h"
#else
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_shell.h"
#endif

namespace {
using namespace orvane;

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

// The scan only needs somewhere to post to.
std::wstring Numbered(const wchar_t* prefix, int n) {
  wchar_t name[32];
  std::swprintf(name, 32, L"%ls%04d", prefix, n);
  return name;
}

// The baseline: every entry of the tree listed once, subfolders entered.
std::size_t BareWalk(FilePort& files, const std::wstring& folder) {
  std::size_t entries = 0;
  files.Find(folder + L"*.*", [&](const FindEntry& e) {
    if (e.name == L"." || e.name == L"..") return true;
    ++entries;
    if (e.IsFolder()) entries += BareWalk(files, folder + e.name + L"\\");
    return true;
  });
  return entries;
}

// One section-15 scan, timed. The problem list outlives the timing: freeing its records is
// not the scan's work.
double Section15Scan(const Ports& ports, std::size_t* found) {
  NoPacing pacing;
  SectionCounters counters;
  auto list = std::make_unique<CErrorListEx>();
  SilentObserver observer;
  CScanContext context(observer, pacing, counters, *ports.files);
  context.Errors = list.get();
  context.Running.store(1);
  context.BeginOwnSection(15, 15);
  const auto start = std::chrono::steady_clock::now();
  ScanTempFolders(context, ports, false);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  *found = list->Count();
  return took.count();
}

// The two are timed in turns, so that a change of load on the machine meets both alike.
void Measure(const std::wstring& root, const Ports& ports) {
  FilePort& files = *ports.files;
  const std::size_t expected = static_cast<std::size_t>(kFolders) * (kFilesPerFolder + 1);
  std::size_t walked = 0, found = 0;
  double baseline = 1e300, scan = 1e300;
  for (int run = 0; run < 7; ++run) {
    baseline = std::min(baseline, orvane_bench::BestOf(1, [&] { walked = BareWalk(files, root); }));
    scan = std::min(scan, Section15Scan(ports, &found));
  }
  if (walked != expected || found < expected) {
    std::printf("temp scan: tree not as made (walked %zu, scan found %zu, expected %zu)\n", walked, found, expected);
  }
#ifdef _WIN32
  orvane_bench::PrintRatio("section 15 scan of 100,000 files vs bare FindFirstFile walk", scan, baseline, 1.3);
#else
  // The in-memory listing costs about a tenth of a microsecond per entry, less than packing one
  // problem record; the goal is set for the FindFirstFile walk of a real file system.
  orvane_bench::PrintInformationRatio("section 15 scan of 100,000 files vs walk of the in-memory files", scan,
                                      baseline, "the goal of 1.3 applies to the FindFirstFile walk under Wine");
#endif
}

}  // namespace

#ifdef _WIN32
namespace {

void RemoveTree(const std::wstring& root) {
  for (int d = 0; d < kFolders; ++d) {
    const std::wstring folder = root + Numbered(L"d", d) + L"\\";
    for (int f = 0; f < kFilesPerFolder; ++f) DeleteFileW((folder + Numbered(L"f", f) + L".tmp").c_str());
    RemoveDirectoryW(folder.c_str());
  }
  RemoveDirectoryW(root.c_str());
}

}  // namespace

int main() {
  Win32Ports win32;
  const Ports ports = win32.All();
  const std::wstring root = win32.files.TempPath() + L"orvane-temp-bench\\";
  RemoveTree(root);
  CreateDirectoryW(root.c_str(), nullptr);
  for (int d = 0; d < kFolders; ++d) {
    const std::wstring folder = root + Numbered(L"d", d) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int f = 0; f < kFilesPerFolder; ++f) {
      HANDLE h = CreateFileW((folder + Numbered(L"f", f) + L".tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
  }
  // The scan walks the temporary folder the platform reports: point it at the tree.
  SetEnvironmentVariableW(L"TMP", root.c_str());
  Measure(root, ports);
  RemoveTree(root);
  return 0;
}
#else
int main() {
  MemoryFiles files;
  MemoryShell shell;
  Ports ports;
  ports.files = &files;
  ports.shell = &shell;
  const std::wstring root = L"C:\\users\\bench\\Temp\\";
  files.SetEnvironment(L"TMP", root);
  for (int d = 0; d < kFolders; ++d) {
    const std::wstring folder = root + Numbered(L"d", d) + L"\\";
    for (int f = 0; f < kFilesPerFolder; ++f) files.AddFile(folder + Numbered(L"f", f) + L".tmp");
  }
  Measure(root, ports);
  return 0;
}
#endif
