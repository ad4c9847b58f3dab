/*
 * Builds the main window's controls from the layout tables, scaled to one DPI. MakeBackground
 * stores the DPI that Place uses, so it has to run before Build; otherwise controls are placed at
 * the default 96. Build stores the parent window and creates the tooltip window first, because
 * buttons, section labels and the problem count each register a tip with it. It then creates the
 * buttons, the section boxes with their labels, and the text labels. Later calls only read the
 * boxes' checks or change text, colours and the status picture; all decisions about what to show
 * come from the caller.
 */
#include "ui/windows/main_window_controls.h"

#include <commctrl.h>

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"
#include "ui/controls/skin_window.h"

namespace orvane {

// Each edge is scaled on its own, so right and bottom are scaled positions rather than a scaled
// position plus a scaled size.
RECT CMainWindowControls::Place(const PixelRect& r) const {
  return {Scaled(r.x, dpi_), Scaled(r.y, dpi_), Scaled(r.right(), dpi_), Scaled(r.bottom(), dpi_)};
}

ScopedBitmap CMainWindowControls::MakeBackground(int dpi) {
  // Stored before any Place call, because the background and everything Build creates later are
  // scaled by this value.
  dpi_ = dpi;
  // Title band, tool band, panels, and the headings written on them.
  std::vector<RECT> panels;
  std::vector<skin::Heading> headings;
  for (const MainPanel& p : MainWindowPanels()) {
    panels.push_back(Place(p.place));
    // Only panels whose table entry has a heading get one, placed inside the panel; panel headings
    // carry the flag true and captions false.
    if (p.heading) headings.push_back({Place(MainPanelHeadingPlace(p.place)), p.heading, true});
  }
  for (const MainCaption& c : MainWindowCaptions()) headings.push_back({Place(c.place), c.text, false});
  // The window size and the header and tool band heights use the same scale as the panels.
  return skin::MakeWindowBackground(Scaled(kMainWidth, dpi_), Scaled(kMainHeight, dpi_), Scaled(kHeaderHeight, dpi_),
                                    Scaled(kToolBandHeight, dpi_), panels, headings, dpi_);
}

void CMainWindowControls::Build(HWND self, const std::wstring& version, const std::wstring& last_scan_date) {
  // Kept first because every Build step creates children of this window; the tooltip must exist
  // before any AddTip call.
  self_ = self;
  BuildTooltip();
  BuildButtons();
  BuildSections();
  BuildLabels(version, last_scan_date);
}

void CMainWindowControls::BuildTooltip() {
  // Tooltips get every mouse message of the tools they watch (TTF_SUBCLASS).
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, self_,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  // The font is owned here so its handle stays valid while the tooltip uses it; WM_SETFONT does
  // not take ownership.
  tooltip_font_.reset(MakeFont(L"Tahoma", 8, FW_NORMAL));
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(tooltip_font_.get()), FALSE);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dpi_));  // wraps at the same place at every scale
  // Delays are in milliseconds: a tip disappears after 4000 ms and appears 350 ms after the
  // pointer rests.
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 4000);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 350);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, 350);
  SendMessageW(tooltip_, TTM_SETTIPBKCOLOR, RGB(255, 255, 255), 0);
  SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
}

void CMainWindowControls::AddTip(HWND tool, const wchar_t* text) {
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // With TTF_IDISHWND, uId holds the control's window handle, so the whole control is the tool and
  // no rectangle is needed.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = self_;
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  // The cast is needed only because TOOLINFOW's text field is not const.
  ti.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CMainWindowControls::BuildButtons() {
  // Buttons first, in Tab order: the navigation column, the scan row, then the tool band.
  for (const MainButton& b : MainWindowButtons()) {
    // The buttons are owned by buttons_, so they live as long as these controls.
    auto button = std::make_unique<CBitmapButtonEx>();
    RECT place = Place(b.place);
    button->Create(self_, b.id, place, b.caption);
    // The Close art uses a different colour key from the others; the same key goes to the image
    // maker and to SetBitmaps so that the transparent pixels match.
    const COLORREF key = b.art == ButtonArt::Close ? RGB(255, 10, 0) : RGB(255, 0, 0);
    button->SetBitmaps(key, skin::MakeButtonImages(b.art, place.right - place.left, place.bottom - place.top, key));
    switch (b.art) {
      case ButtonArt::Navigation:
        button->SetFont(L"Arial", 10, FW_BOLD, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
        button->SetTextColor(skin::kTitleBlue);
        // The text starts kNavigationTextLeft in from the left edge and stops
        // kNavigationTextRightMargin short of the right edge, over the full button height.
        button->SetTextBox({Scaled(kNavigationTextLeft, dpi_), 0,
                            place.right - place.left - Scaled(kNavigationTextRightMargin, dpi_),
                            place.bottom - place.top});
        break;
      case ButtonArt::Action:
        button->SetFont(L"Arial", 9, FW_BOLD, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        button->SetTextColor(skin::kTitleBlue);
        break;
      default:
        button->SetFont(L"Arial", 9, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        button->SetTextColor(skin::kSecondaryText);
        break;
    }
    if (b.tooltip) AddTip(button->hwnd(), b.tooltip);
    buttons_.push_back(std::move(button));
  }
}

void CMainWindowControls::BuildSections() {
  // All boxes share one check strip, drawn at the scaled cell size.
  const int cell = Scaled(kCheckCell, dpi_);
  check_strip_ = skin::MakeCheckStrip(cell);
  for (int i = 0; i < kSectionCount; ++i) {
    // The first kRegistrySectionCount sections are registry sections; the rest are still created
    // but stay disabled and hidden.
    const bool registry = i < kRegistrySectionCount;
    boxes_[i].Create(self_, SectionCheckBoxId(i), Place(SectionBoxPlace(i)), L"", check_strip_.get(), cell, registry);
    // The box's caption is the label beside it: readers take the name from there.
    boxes_[i].SetAccessibleName(SectionAt(i).window_label);
    section_labels_[i].Create(self_, kSectionLabelBaseId + i, Place(SectionLabelPlace(i)), SectionAt(i).window_label,
                              SS_CENTERIMAGE);
    section_labels_[i].SetFont(L"Arial", 10, FW_NORMAL);
    // Where the screen's Arial runs wider (or a font stands in for it), a label a point
    // smaller stays whole instead of being cut.
    if (!section_labels_[i].TextFits()) section_labels_[i].SetFont(L"Arial", 9, FW_NORMAL);
    section_labels_[i].SetTextColor(skin::kTitleBlue);
    if (registry) {
      // Only registry labels get a tooltip, which shows the section's description.
      AddTip(section_labels_[i].hwnd(), SectionAt(i).description);
    } else {
      // The junk and internet sections are chosen in the cleaner window.
      EnableWindow(boxes_[i].hwnd(), FALSE);
      ShowWindow(boxes_[i].hwnd(), SW_HIDE);
      ShowWindow(section_labels_[i].hwnd(), SW_HIDE);
    }
  }

  // Tab order: the navigation column, the section boxes, then the scan row and the tool band.
  HWND after = GetDlgItem(self_, main_ids::kUninstall);
  // Each SetWindowPos puts a box right after the previous window in z-order, which sets the Tab
  // order. The chain starts at the kUninstall button and covers only the visible registry boxes.
  for (int i = 0; i < kRegistrySectionCount; ++i) {
    SetWindowPos(boxes_[i].hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = boxes_[i].hwnd();
  }
}

void CMainWindowControls::BuildLabels(const std::wstring& version, const std::wstring& last_scan_date) {
  // The control is created at the layout entry with the matching id; font and colour are applied
  // after that.
  auto label = [&](CXColorStatic& l, int id, const std::wstring& text, const wchar_t* face, int points, int weight,
                   COLORREF colour, DWORD align) {
    for (const MainLabel& m : MainWindowLabels())
      if (m.id == id) l.Create(self_, id, Place(m.place), text, align);
    l.SetFont(face, points, weight);
    l.SetTextColor(colour);
  };
  label(title_, main_ids::kTitle, L"Orvane v" + version, L"Arial", 10, FW_BOLD, skin::kWhite, SS_CENTERIMAGE);
  label(version_, main_ids::kVersion, version, L"Arial", 8, FW_NORMAL, skin::kSecondaryText, SS_CENTERIMAGE);
  label(update_status_, main_ids::kUpdateStatus, UpdatePresenter::StartStatus(), L"Arial", 8, FW_NORMAL,
        skin::kSecondaryText, SS_CENTERIMAGE);
  label(scan_status_, main_ids::kScanStatus, L"", L"Arial", 9, FW_NORMAL, skin::kBodyText, SS_CENTERIMAGE);
  label(last_scan_date_, main_ids::kLastScanDate, last_scan_date, L"Arial", 10, FW_BOLD, skin::kAlert,
        SS_CENTERIMAGE);
  label(problem_count_, main_ids::kProblemCount, L"", L"Arial", 11, FW_BOLD, skin::kAlert, SS_CENTERIMAGE);
  AddTip(problem_count_.hwnd(),
         L"Here you find the total number of errors found in the last Windows registry scan. If any error, we "
         L"strongly recommend you repair all problems now for optimal PC performance and stability.");
  // The status picture box comes from the same table and has no text; ShowProblemStatus fills it
  // later.
  for (const MainLabel& m : MainWindowLabels())
    if (m.id == main_ids::kStatusPicture) status_picture_box_.Create(self_, m.id, Place(m.place));
}

std::array<bool, kRegistrySectionCount> CMainWindowControls::CheckedSections() const {
  // The array starts all false, and only the registry boxes are read.
  std::array<bool, kRegistrySectionCount> checked{};
  for (int i = 0; i < kRegistrySectionCount; ++i)
    checked[i] = SendMessageW(boxes_[i].hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  return checked;
}

void CMainWindowControls::ToggleSection(int section) {
  // BM_CLICK acts like a user click: the box toggles and the parent gets the same notification.
  SendMessageW(boxes_[section].hwnd(), BM_CLICK, 0, 0);
}

void CMainWindowControls::SetUpdateStatus(UpdateStatusLook look, const std::wstring& text) {
  // An Alert look switches to bold in the alert colour and stays that way, because no other look
  // sets the font or colour back.
  if (look == UpdateStatusLook::Unchanged) return;
  if (look == UpdateStatusLook::Alert) {
    update_status_.SetFont(L"Arial", 8, FW_BOLD);
    update_status_.SetTextColor(skin::kAlert);
  }
  update_status_.SetText(text);
}

void CMainWindowControls::ShowProblemStatus(const ProblemStatus& status) {
  problem_count_.SetTextColor(status.colour);
  problem_count_.SetText(status.text);
  // The count's text and colour are set every time; the picture is redrawn only for a look other
  // than Unchanged.
  if (status.picture == StatusPicture::Unchanged) return;
  RECT r;
  // The client rectangle starts at 0,0, so right and bottom are the box's width and height.
  GetClientRect(status_picture_box_.hwnd(), &r);
  std::vector<ScopedBitmap> picture;
  picture.push_back(skin::MakeStatusPicture(status.picture, r.right, r.bottom));
  // A single frame is passed, shown from index 0.
  status_picture_box_.SetFrames(std::move(picture), 0);
  status_picture_box_.SetAccessibleName(StatusPictureName(status.picture));
  status_picture_box_.Draw();
}

}  // namespace orvane
