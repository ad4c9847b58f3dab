#pragma once
// A script of worker reports and the window messages each must become: the numbers, wParam,
// lParam and text the windows handle. Progress reports post one progress message, and none
// more while the window has not taken the state (nothing takes it here). Shared by the native
// test of the message observer and the Wine test of the window adapter.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/logic/worker_message_observer.h"

namespace orvane_test {

struct ExpectedPost {
  std::uint32_t message;
  std::intptr_t wparam;  // unused for texts
  std::intptr_t lparam;
  const wchar_t* text;  // null: no text
};

struct ScriptedReport {
  const char* name;
  std::function<void(orvane::WorkerMessageObserver&)> call;
  std::vector<ExpectedPost> posts;  // empty: the report posts nothing
};

inline std::vector<ScriptedReport> ReportScript() {
  using O = orvane::WorkerMessageObserver;
  return {
      {"section begun", [](O& o) { o.SectionBegun(3, 1); }, {{33040, 3, 1, nullptr}}},
      {"problem found", [](O& o) { o.ProblemFound(3, 1); }, {{33042, 0, 0, nullptr}}},
      {"scan progress", [](O& o) { EXPECT_TRUE(o.ScanProgress(L"HKEY_CURRENT_USER\\Software\\Ünï")); }, {}},
      {"empty progress", [](O& o) { EXPECT_TRUE(o.ScanProgress(L"")); }, {}},
      {"section ended", [](O& o) { o.SectionEnded(21, 7); }, {{33041, 21, 7, nullptr}}},
      {"scan completed", [](O& o) { o.ScanCompleted(); }, {{33039, 0, 0, nullptr}}},
      {"scan thread ended", [](O& o) { o.ScanEnded(); }, {}},
      {"notice", [](O& o) { o.Notice(L"skipped places.sqlite: the database is locked"); }, {}},
      {"repair begun", [](O& o) { o.RepairBegun(70000); }, {{33043, 70000, 0, nullptr}}},
      {"repairing item", [](O& o) { o.RepairingItem(L"C:\\Temp\\a.tmp"); }, {{33044, 0, 0, nullptr}}},
      {"repair progress", [](O& o) { o.RepairProgress(240); }, {}},
      {"repair completed", [](O& o) { o.RepairCompleted(2); }, {{33046, 2, 0, nullptr}}},
      {"backup set found", [](O& o) { o.BackupSetFound(L"C:\\Backups\\20130521_1432_Junk.dat"); },
       {{33048, 0, 0, L"C:\\Backups\\20130521_1432_Junk.dat"}}},
      {"update available", [](O& o) { o.UpdateAvailable(); }, {{33051, 0, 0, nullptr}}},
      {"no update", [](O& o) { o.NoUpdate(); }, {{33052, 0, 0, nullptr}}},
      {"check failed", [](O& o) { o.CheckFailed(); }, {{33050, 0, 0, nullptr}}},
      {"download begun", [](O& o) { o.DownloadBegun(4500 * 1024); }, {{33055, 4500 * 1024, 0, nullptr}}},
      {"download progress", [](O& o) { o.DownloadProgress(2000 * 1024); }, {{33057, 2000 * 1024, 0, nullptr}}},
      {"download done", [](O& o) { o.DownloadDone(); }, {{33056, 0, 0, nullptr}}},
      {"update installed", [](O& o) { o.UpdateInstalled(); }, {{33053, 0, 0, nullptr}}},
      {"update failed", [](O& o) { o.UpdateFailed(); }, {{33054, 0, 0, nullptr}}},
  };
}

}  // namespace orvane_test
