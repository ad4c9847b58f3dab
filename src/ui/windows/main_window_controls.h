#pragma once
// The main window's controls as its layout table gives them: the background, the buttons with
// their tooltips, the section boxes and their names, the labels and the status picture. The
// main window decides; these show.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "scan/sections.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/color_static.h"
#include "ui/controls/picture_box.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/problem_status.h"
#include "ui/logic/update_presenter.h"

namespace orvane {

// The section names are labels 1200 + section; a press on one toggles its box.
constexpr int kSectionLabelBaseId = 1200;

class CMainWindowControls {
 public:
  // The picture behind the controls at `dpi`, which the controls are scaled to as well.
  ScopedBitmap MakeBackground(int dpi);
  // Creates every control in `self` (after MakeBackground).
  void Build(HWND self, const std::wstring& version, const std::wstring& last_scan_date);

  // The 13 registry section boxes, checked or not.
  std::array<bool, kRegistrySectionCount> CheckedSections() const;
  void ToggleSection(int section);

  void SetScanStatus(const std::wstring& text) { scan_status_.SetText(text); }
  void SetLastScanDate(const std::wstring& text) { last_scan_date_.SetText(text); }
  void SetUpdateStatus(UpdateStatusLook look, const std::wstring& text);
  // The count's text and colour; a picture other than Unchanged replaces the status picture.
  void ShowProblemStatus(const ProblemStatus& status);

 private:
  RECT Place(const PixelRect& r) const;
  void AddTip(HWND tool, const wchar_t* text);
  void BuildTooltip();
  void BuildButtons();
  void BuildSections();
  void BuildLabels(const std::wstring& version, const std::wstring& last_scan_date);

  HWND self_ = nullptr;
  int dpi_ = 96;
  std::vector<std::unique_ptr<CBitmapButtonEx>> buttons_;
  std::array<CCheckBox, kSectionCount> boxes_;
  std::array<CXColorStatic, kSectionCount> section_labels_;
  CXColorStatic title_, last_scan_date_, problem_count_, version_, update_status_, scan_status_;
  CPictureBoxEx status_picture_box_;
  HWND tooltip_ = nullptr;
  ScopedFont tooltip_font_;  // measured and drawn with the same font at every scale
  ScopedBitmap check_strip_;
};

}  // namespace orvane
