#pragma once
// The settings window: the four switches, the scan schedule (list, time and weekdays), the
// browsers the internet sections clean, the report folder and the language. Every opening
// reads the values afresh; nothing is written before Save.
#include <windows.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/silent_observer.h"
#include "platform/win32/scoped_win.h"
#include "ui/controls/check_box.h"
#include "ui/logic/settings_form.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

class CSettingsDialog : public CFlowDialog {
 public:
  explicit CSettingsDialog(CPelluraEngine& engine) : engine_(engine) {}
  // Shows the window over its owner; `closed` gets IDOK after Save, IDCANCEL otherwise.
  bool Open(HWND owner, Closed closed);
  // What the controls show now.
  SettingsForm FormFromControls() const;

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void Build() override;
  void OnCommand(int id) override;

 private:
  // The box and its label; returns the label.
  CXColorStatic& AddBox(const SettingsBox& box, bool checked);
  void FitLabels(const std::vector<CXColorStatic*>& group);
  void Show(const SettingsForm& form);
  // Time picker and weekday boxes follow the schedule list.
  void ApplyScheduleControls();
  void Save();

  CPelluraEngine& engine_;
  SilentObserver scheduler_notices_;  // the window shows no scheduler errors but its own message
  ScopedBitmap check_strip_;
  ScopedFont list_font_;
  std::vector<std::unique_ptr<CCheckBox>> boxes_;
  HWND language_list_ = nullptr;
  HWND schedule_list_ = nullptr;
  HWND time_picker_ = nullptr;
};

}  // namespace orvane
