// The interface thread's longest stall (goal 100 ms) while the restore window writes back a
// backup set of 30,000 files, from the user's Yes to the message the window ends with: on the
// real windows and adapters under Wine, driven in this process as the window tests do. A probe
// posts a message every 10 ms; the stall is the longest any of them waited. Windows only.
#include <windows.h>

#include <cstdio>
#include <string>

#include "base/utf16.h"
#include "bench_util.h"
#include "core/file_services.h"
#include "repair/backup_store.h"
#include "support/window_driver.h"
#include "ui/logic/main_window_layout.h"
#include "ui/windows/main_window.h"
#include "ui_stall_probe.h"

using namespace orvane;
using namespace orvane_bench;

namespace {

constexpr int kFiles = 30000, kFolders = 300;
constexpr double kStallGoalMs = 100;

std::wstring Target() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"orvane_restore_window_bench";
}

// One junk set of a repair holding kFiles copies, written back into small folders under Target.
bool MakeBackupSet(const Ports& ports) {
  FilePort& files = *ports.files;
  BackupRun run(BackupMaker::Repair);
  BackupSet junk = OpenBackupSet(files, *ports.clock, run, L"Junk");
  if (!junk.IsOpen()) return false;
  CreateDirectoryW(Target().c_str(), nullptr);
  for (int d = 0; d < kFolders; ++d) CreateDirectoryW((Target() + L"\\d" + std::to_wstring(d)).c_str(), nullptr);
  std::wstring records;
  for (int i = 1; i <= kFiles; ++i) {
    const std::wstring copy = CopyPathOf(junk.copy_folder, i);
    if (i % kCopiesPerFolder == 1 && i > kCopiesPerFolder) files.CreateFolder(copy.substr(0, copy.rfind(L'\\')));
    if (files.WriteFile(copy, {'x'}) != kOk) return false;
    records += L"0::" + Target() + L"\\d" + std::to_wstring(i % kFolders) + L"\\f" + std::to_wstring(i) +
               L".tmp::" + copy + L"::r::;;\r\n";
  }
  files.AppendFile(junk.index_path, EncodeUtf16le(records));
  return true;
}

}  // namespace

int main() {
  orvane_test::RecordingPrompts prompts;
  prompts.answer = IDYES;
  MainWindowOptions options;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  CScanDialog window(options);
  if (!window.Create()) return 1;
  orvane_test::Pump(window.hwnd(), 200);
  if (!MakeBackupSet(window.engine().ports())) {
    std::printf("restore window: the backup set could not be made\n");
    return 1;
  }
  orvane_test::Click(GetDlgItem(window.hwnd(), main_ids::kRestore));
  CRestoreBackupsDialog& restore = window.Restore();
  if (!orvane_test::PumpUntil(window.hwnd(), [&] { return restore.List().RowCount() >= 1; }, 60000)) return 1;
  orvane_test::Pump(window.hwnd(), 100);
  restore.List().Select(0);

  UiStallProbe probe;
  probe.Start();
  Sleep(20);
  const std::size_t shown = prompts.shown.size();
  const ULONGLONG start = GetTickCount64();
  orvane_test::Click(GetDlgItem(restore.hwnd(), restore_ids::kRestore));
  // The question is answered at once; the end is the message after it.
  const bool ended = orvane_test::PumpUntil(
      window.hwnd(), [&] { return !restore.Restoring() && prompts.shown.size() > shown + 1; }, 600000);
  const double seconds = (GetTickCount64() - start) / 1000.0;
  orvane_test::Pump(window.hwnd(), 100);
  probe.Stop();
  orvane_test::PumpUntil(nullptr, [&] { return probe.Drained(); }, 5000);
  int restored = 0;
  for (int i = 1; i <= kFiles; i += 997)
    restored += GetFileAttributesW((Target() + L"\\d" + std::to_wstring(i % kFolders) + L"\\f" + std::to_wstring(i) +
                                    L".tmp").c_str()) != INVALID_FILE_ATTRIBUTES;
  std::printf("restore window, %d files: ended %s in %.1f s, %zu probes handled, samples restored %d of %d\n",
              kFiles, ended ? "with its message" : "NEVER", seconds, probe.Handled(), restored,
              (kFiles + 996) / 997);
  PrintMeasure("restore window of " + std::to_string(kFiles) + " files, longest stall", ended ? probe.LongestMs() : 1e9,
               kStallGoalMs, "ms");
  return ended ? 0 : 1;
}
