// A repair process killed at many points with the real adapters: every value, key or file
// it removed has its record, and its copy where one is due. The child is this test program
// itself, started with ORVANE_REPAIR_CHILD set: it repairs the problems kept in the
// ignored-problems file, as "Last results" followed by a repair would.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/engine.h"
#include "core/file_services.h"
#include "support/reg_file.h"
#include "platform/win32/win32_ports.h"
#include "repair/backup_store.h"
#include "engine/ignored_problems.h"
#include "engine/silent_observer.h"
#include "repair/repair_log.h"
#include "support/backup_audit.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

const wchar_t kChildVariable[] = L"ORVANE_REPAIR_CHILD";
const wchar_t kRepairStarts[] = L"OrvaneTestRepairStarts";  // set by the child just before its repair

double Seconds() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

}  // namespace

TEST(RepairCrashChild, RepairsTheKeptProblems) {
  if (GetEnvironmentVariableW(kChildVariable, nullptr, 0) == 0) GTEST_SKIP() << "runs as the crash test's child";
  Win32Ports win32;
  SilentObserver observer;
  Ports ports = win32.All();
  NoPacing no_pacing;
  CPelluraEngine engine(ports, no_pacing);
  engine.Ignored().Load();
  if (HANDLE starts = OpenEventW(EVENT_MODIFY_STATE, FALSE, kRepairStarts)) {
    SetEvent(starts);
    CloseHandle(starts);
  }
  engine.Repair().Start(static_cast<std::int32_t>(engine.ScanList().Count()), observer);
  engine.Repair().Wait();
}

class RepairKillTest : public EngineTest {
 protected:
  CrashItems Items() {
    CrashItems items;
    items.key = L"Software\\OrvaneTest\\Kill";
    for (int i = 0; i < 150; ++i)
      items.values.emplace_back(L"v" + std::to_wstring(i), L"C:\\gone\\v" + std::to_wstring(i) + L".exe");
    for (int i = 0; i < 10; ++i) items.keys.push_back(items.key + L"\\Empty" + std::to_wstring(i));
    for (int i = 0; i < 120; ++i)
      items.files.emplace_back(env().Scratch() + L"\\kill\\d" + std::to_wstring(i % 5) + L"\\f" + std::to_wstring(i) + L".tmp",
                               "content of " + std::to_string(i));
    return items;
  }

  // A clean store and registry area, the items in place and their problems kept for the child.
  void Prepare(const CrashItems& items) {
    DeleteFolderTree(files(), BackupRoot(files()));
    DeleteFolderTree(files(), env().Scratch() + L"\\kill");
    DeleteKeyTree(reg(), items.root, items.key);
    files().RemoveFile(RepairLogPath(files()));
    // Kinds take turns, so that the values removed so far tell how far the whole repair got.
    std::vector<CError> problems = SeedCrashItems(reg(), env(), items), values, others;
    for (CError& p : problems) (p.ErrorType == 1 ? values : others).push_back(std::move(p));
    NoPacing no_pacing;
    CPelluraEngine engine(ports, no_pacing);
    for (std::size_t i = 0; i < values.size() || i < others.size(); ++i) {
      if (i < values.size()) engine.ScanList().Add(values[i]);
      if (i < others.size()) engine.ScanList().Add(others[i]);
    }
    engine.Ignored().IgnoreAllProblems();
  }

  std::size_t ValuesLeft(const CrashItems& items) {
    RegistryKey key;
    std::uint32_t subkeys = 0, values = 0;
    if (key.Open(reg(), items.root, items.key, RegAccess::Read) != kOk) return 0;
    key.Counts(&subkeys, &values);
    return values;
  }

  // Starts the child and waits for its end, or kills it as soon as it has removed
  // `kill_after_values` values. Returns the seconds its repair took (or ran).
  double RunChild(const CrashItems& items, int kill_after_values = -1) {
    HANDLE starts = CreateEventW(nullptr, TRUE, FALSE, kRepairStarts);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=RepairCrashChild.*";
    SetEnvironmentVariableW(kChildVariable, L"1");
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                  &si, &pi);
    SetEnvironmentVariableW(kChildVariable, nullptr);
    EXPECT_TRUE(started);
    if (!started) return 0;
    HANDLE either[2] = {starts, pi.hProcess};
    WaitForMultipleObjects(2, either, FALSE, INFINITE);
    double start = Seconds();
    CloseHandle(starts);
    if (kill_after_values >= 0) {
      const std::size_t stop_at = items.values.size() - static_cast<std::size_t>(kill_after_values);
      while (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
        if (ValuesLeft(items) <= stop_at) {
          TerminateProcess(pi.hProcess, 9);
          break;
        }
        SwitchToThread();
      }
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    double took = Seconds() - start;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return took;
  }

  void TearDown() override {
    DeleteFolderTree(files(), BackupRoot(files()));
    DeleteKeyTree(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest");
    EngineTest::TearDown();
  }
};

TEST_F(RepairKillTest, EveryRemovedItemHasItsBackupWhereverTheProcessDies) {
  const CrashItems items = Items();
  Prepare(items);
  double full = RunChild(items);
  BackupAudit::Count whole = BackupAudit::Read(files()).Check(reg(), files(), items);
  ASSERT_EQ(whole.lost, 0);
  ASSERT_EQ(whole.removed, whole.checked) << "the child repairs everything when left alone";

  // Kill points spread over the run by its progress: after 1/21, 2/21, ... of the values.
  const int kills = 20;
  int checked = whole.checked, lost = 0, partial = 0;
  for (int k = 1; k <= kills; ++k) {
    Prepare(items);
    int target = static_cast<int>(items.values.size()) * k / (kills + 1);
    double ran = RunChild(items, target);
    BackupAudit::Count c = BackupAudit::Read(files()).Check(reg(), files(), items);
    EXPECT_EQ(c.lost, 0) << "killed after " << target << " values";
    checked += c.checked;
    lost += c.lost;
    if (c.removed > 0 && c.removed < c.checked) ++partial;
    std::printf("[ kill %2d ] after %3d values, %.3f s: %3d of %d items removed, %d lost\n", k, target, ran,
                c.removed, c.checked, c.lost);
  }
  std::printf("[ crash test ] a whole repair of %d items took %.3f s\n", whole.checked, full);
  std::printf("[ crash test ] %d runs, %d kill points, %d items checked, %d items lost, %d kills mid-repair\n",
              kills + 1, kills, checked, lost, partial);
  EXPECT_GE(partial, kills / 2) << "most kills should land inside a repair";
}

}  // namespace orvane_test
