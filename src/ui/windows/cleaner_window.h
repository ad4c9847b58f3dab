#pragma once
// The internet and junk cleaner window ("Internet Accelerator"): which of the nine junk and
// privacy sections to scan and which browsers the internet sections cover. Scan stores the
// browser choice and closes with OK; the main window then runs the scan. The window itself
// scans nothing.
#include <windows.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "platform/win32/scoped_win.h"
#include "ui/controls/check_box.h"
#include "ui/logic/cleaner_choice.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace cleaner_ids {
constexpr int kScan = 1020, kBrowserLabel = 1249;
}  // namespace cleaner_ids

class CAdvancedScan : public CFlowDialog {
 public:
  explicit CAdvancedScan(CPelluraEngine& engine) : engine_(engine) {}
  // `closed` gets IDOK after an accepted Scan, IDCANCEL when the window was closed.
  bool Open(HWND owner, Closed closed);
  // The sections of the last accepted Scan (elements 13 to 21); kept when the window is
  // cancelled.
  const CleanerSelection& Selection() const { return choice_.last_selection(); }

 protected:
  void Build() override;
  void OnCommand(int id) override;

 private:
  void AddBox(int box_id, int label_id, const orvane::Place& box, const orvane::Place& label, const wchar_t* text,
              int points, COLORREF colour);
  // The boxes show the choice's states.
  void Sync();
  void Scan();

  CPelluraEngine& engine_;
  CleanerChoice choice_;
  ScopedBitmap check_strip_;
  std::vector<std::unique_ptr<CCheckBox>> boxes_;
  HWND tooltip_ = nullptr;
};

}  // namespace orvane
