#include "ui/windows/main_window.h"

#include <commctrl.h>
#include <oleauto.h>
#include <shellapi.h>
#include <wininet.h>

#include <algorithm>

#include "core/browser_selection.h"
#include "core/default_settings.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/startup_entry.h"
#include "engine/unresolved_problems.h"
#include "repair/repair_messages.h"
#include "scan/scan_messages.h"
#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"
#include "ui/logic/download_progress.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/scan_kind.h"
#include "ui/logic/worker_routing.h"
#include "ui/windows/posted_text.h"

namespace orvane {
namespace {

constexpr const wchar_t* kClass = kMainWindowClass;
constexpr wchar_t kHelpAddress[] = L"https://www.orvane.example/contact";
constexpr UINT WM_SCAN_AT_START = WM_APP + 2;
constexpr wchar_t kNoConnection[] = L"No internet connection available. Please check your connection.";

struct TrayItem {
  int id;  // 0: separator; -1: sub-menu of the next `children` items
  const wchar_t* text;
  int children;
};

// The tray pop-up in its order; sub-menus list their items right after them.
constexpr TrayItem kTrayMenu[] = {
    {main_ids::kTrayOpen, L"Open Orvane", 0},
    {main_ids::kTrayScan, L"Scan PC now", 0},
    {0, nullptr, 0},
    {main_ids::kTrayCheckUpdates, L"Check updates", 0},
    {main_ids::kTraySendLog, L"Send Log Report", 0},
    {main_ids::kTrayCustomSolution, L"Custom Solution", 0},
    {-1, L"Languages", 1},
    {main_ids::kTrayEnglish, L"English", 0},
    {-1, L"Launch at Windows Startup", 2},
    {main_ids::kTrayStartYes, L"Yes", 0},
    {main_ids::kTrayStartNo, L"No", 0},
    {0, nullptr, 0},
    {main_ids::kTrayExit, L"Exit", 0},
};

HMENU BuildTrayMenu() {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  const int n = static_cast<int>(sizeof kTrayMenu / sizeof kTrayMenu[0]);
  for (int i = 0; i < n; ++i) {
    const TrayItem& item = kTrayMenu[i];
    if (item.id == 0) {
      AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    } else if (item.id == -1) {
      HMENU sub = CreatePopupMenu();
      for (int c = 1; c <= item.children; ++c) AppendMenuW(sub, MF_STRING, kTrayMenu[i + c].id, kTrayMenu[i + c].text);
      AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item.text);
      i += item.children;
    } else {
      AppendMenuW(popup, MF_STRING, item.id, item.text);
    }
  }
  CheckMenuItem(popup, main_ids::kTrayEnglish, MF_BYCOMMAND | MF_CHECKED);
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"Tray");
  return bar;
}


}  // namespace

CScanDialog::CScanDialog(MainWindowOptions options) : options_(std::move(options)) {
  Ports ports = ports_.With(sink_);
  if (options_.http) ports.http = options_.http;
  if (options_.processes) ports.processes = options_.processes;
  if (options_.signatures) ports.signatures = options_.signatures;
  if (options_.versions) ports.versions = options_.versions;
  ScanPacing* pacing = options_.pacing;
  if (!pacing) {
    own_pacing_ = std::make_unique<WindowPacing>(ports_.clock);
    pacing = own_pacing_.get();
  }
  engine_ = std::make_unique<CPelluraEngine>(ports, *pacing);
  engine_->ProblemCountChanged = [this] { RefreshProblemCount(); };
  RepairPacing* repair_pacing = options_.repair_pacing;
  if (!repair_pacing) {
    own_repair_pacing_ = std::make_unique<WindowRepairPacing>(ports_.clock);
    repair_pacing = own_repair_pacing_.get();
  }
  engine_->SetRepairPacing(*repair_pacing);
  if (!options_.updated_program.empty()) engine_->SetUpdatedProgram(options_.updated_program);
  scan_progress_ = std::make_unique<CScanProgressDialog>(*engine_);
  repair_progress_ = std::make_unique<CRepairErrorsDialog>(*engine_);
  summary_ = std::make_unique<CResultStatus>(*engine_);
  results_ = std::make_unique<CScanResultsDialog>(*engine_, *repair_progress_, *summary_);
  restore_ = std::make_unique<CRestoreBackupsDialog>(engine_->ports());
  startup_ = std::make_unique<CManageStartupDialog>(engine_->ports());
  settings_ = std::make_unique<CSettingsDialog>(*engine_);
  cleaner_ = std::make_unique<CAdvancedScan>(*engine_);
  download_ = std::make_unique<CDownloadDialog>(*engine_);
  send_log_ = std::make_unique<CSendLogDialog>(*engine_);
  custom_solution_ = std::make_unique<CCustomSolnDialog>(*engine_);
  no_errors_ = std::make_unique<CNoErrorDialog>();
  uninstall_ = std::make_unique<CManageUninstallDialog>(engine_->ports());
  for (CFlowDialog* w : std::initializer_list<CFlowDialog*>{
           scan_progress_.get(), repair_progress_.get(), summary_.get(), results_.get(), download_.get(),
           &results_->SectionWindow(), restore_.get(), startup_.get(), settings_.get(), cleaner_.get(),
           send_log_.get(), custom_solution_.get(), no_errors_.get(), uninstall_.get()})
    w->SetPrompts(options_.prompts);
  dpi_ = ScreenDpi();
}

CScanDialog::~CScanDialog() {
  if (tray_added_) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = hwnd();
    nid.uID = kTrayIconId;
    Shell_NotifyIconW(NIM_DELETE, &nid);
  }
  // Workers post to this window: they end before it does.
  if (engine_) {
    engine_->StopScan();
    engine_->WaitForRepair();
  }
  uninstall_.reset();
  no_errors_.reset();
  custom_solution_.reset();
  send_log_.reset();
  startup_.reset();
  restore_.reset();
  cleaner_.reset();
  settings_.reset();
  download_.reset();
  results_.reset();
  summary_.reset();
  repair_progress_.reset();
  scan_progress_.reset();
  engine_.reset();
}

RECT CScanDialog::Place(const PixelRect& r) const {
  return {Scaled(r.x, dpi_), Scaled(r.y, dpi_), Scaled(r.right(), dpi_), Scaled(r.bottom(), dpi_)};
}

int CScanDialog::Prompt(const std::wstring& text, UINT flags, const wchar_t* caption) {
  UserPrompts* prompts = options_.prompts ? options_.prompts : &message_boxes_;
  return prompts->Show(hwnd(), text, caption ? caption : kMainWindowTitle, flags);
}

bool CScanDialog::IsConnected() {
  if (options_.connected) return options_.connected();
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) != FALSE;
}

bool CScanDialog::Create() {
  RegisterClassOnce(kClass, nullptr, CS_DBLCLKS);
  const int w = Scaled(kMainWidth, dpi_), h = Scaled(kMainHeight, dpi_);
  // Centred on the full-screen work area, 20 pixels higher.
  const int x = (GetSystemMetrics(SM_CXFULLSCREEN) - w) / 2;
  const int y = (GetSystemMetrics(SM_CYFULLSCREEN) - h) / 2 - 20;
  if (!CreateAs(kClass, WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU,
                kMainWindowTitle, x < 0 ? 0 : x, y < 0 ? 0 : y, w, h, nullptr, 0))
    return false;
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  UpdateWindow(hwnd());
  return true;
}

void CScanDialog::BuildControls() {
  const HWND self = hwnd();
  // Background: title band, tool band, panels, and the headings written on them.
  std::vector<RECT> panels;
  std::vector<skin::Heading> headings;
  for (const MainPanel& p : MainWindowPanels()) {
    panels.push_back(Place(p.place));
    if (p.heading)
      headings.push_back({Place({p.place.x + 10, p.place.y + 4, p.place.w - 20, 18}), p.heading, true});
  }
  for (const MainCaption& c : MainWindowCaptions()) headings.push_back({Place(c.place), c.text, false});
  SetBitmap(skin::MakeWindowBackground(Scaled(kMainWidth, dpi_), Scaled(kMainHeight, dpi_), Scaled(kHeaderHeight, dpi_),
                                       Scaled(44, dpi_), panels, headings, dpi_));

  // Tooltips get every mouse message of the tools they watch (TTF_SUBCLASS).
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, self,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  tooltip_font_.reset(MakeFont(L"Tahoma", 8, FW_NORMAL));
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(tooltip_font_.get()), FALSE);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(400, dpi_));  // wraps at the same place at every scale
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 4000);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 350);
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, 350);
  SendMessageW(tooltip_, TTM_SETTIPBKCOLOR, RGB(255, 255, 255), 0);
  SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
  auto add_tip = [this, self](HWND tool, const wchar_t* text) {
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = self;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  };

  // Buttons first, in Tab order: the navigation column, the scan row, then the tool band.
  for (const MainButton& b : MainWindowButtons()) {
    auto button = std::make_unique<CBitmapButtonEx>();
    RECT place = Place(b.place);
    button->Create(self, b.id, place, b.caption);
    const COLORREF key = b.art == ButtonArt::Close ? RGB(255, 10, 0) : RGB(255, 0, 0);
    button->SetBitmaps(key, skin::MakeButtonImages(b.art, place.right - place.left, place.bottom - place.top, key));
    switch (b.art) {
      case ButtonArt::Navigation:
        button->SetFont(L"Arial", 10, FW_BOLD, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
        button->SetTextColor(skin::kTitleBlue);
        button->SetTextBox({Scaled(22, dpi_), 0, place.right - place.left - Scaled(6, dpi_), place.bottom - place.top});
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
    if (b.tooltip) add_tip(button->hwnd(), b.tooltip);
    buttons_.push_back(std::move(button));
  }
  const int cell = Scaled(13, dpi_);
  check_strip_ = skin::MakeCheckStrip(cell);
  for (int i = 0; i < kSectionCount; ++i) {
    const bool registry = i < kRegistrySectionCount;
    boxes_[i].Create(self, SectionCheckBoxId(i), Place(SectionBoxPlace(i)), L"", check_strip_.get(), cell, registry);
    section_labels_[i].Create(self, 1200 + i, Place(SectionLabelPlace(i)), SectionAt(i).window_label, SS_CENTERIMAGE);
    section_labels_[i].SetFont(L"Arial", 10, FW_NORMAL);
    // Where the screen's Arial runs wider (or a font stands in for it), a label a point
    // smaller stays whole instead of being cut.
    if (!section_labels_[i].TextFits()) section_labels_[i].SetFont(L"Arial", 9, FW_NORMAL);
    section_labels_[i].SetTextColor(skin::kTitleBlue);
    if (registry) {
      add_tip(section_labels_[i].hwnd(), SectionAt(i).description);
    } else {
      // The junk and internet sections are chosen in the cleaner window.
      EnableWindow(boxes_[i].hwnd(), FALSE);
      ShowWindow(boxes_[i].hwnd(), SW_HIDE);
      ShowWindow(section_labels_[i].hwnd(), SW_HIDE);
    }
  }

  // Tab order: the navigation column, the section boxes, then the scan row and the tool band.
  HWND after = GetDlgItem(self, main_ids::kUninstall);
  for (int i = 0; i < kRegistrySectionCount; ++i) {
    SetWindowPos(boxes_[i].hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = boxes_[i].hwnd();
  }

  auto label = [&](CXColorStatic& l, int id, const std::wstring& text, const wchar_t* face, int points, int weight,
                   COLORREF colour, DWORD align) {
    for (const MainLabel& m : MainWindowLabels())
      if (m.id == id) l.Create(self, id, Place(m.place), text, align);
    l.SetFont(face, points, weight);
    l.SetTextColor(colour);
  };
  const std::wstring version = engine_->ProductVersion();
  label(title_, main_ids::kTitle, L"Orvane v" + version, L"Arial", 10, FW_BOLD, skin::kWhite, SS_CENTERIMAGE);
  label(version_, main_ids::kVersion, version, L"Arial", 8, FW_NORMAL, skin::kSecondaryText, SS_CENTERIMAGE);
  label(update_status_, main_ids::kUpdateStatus, L"Checking...", L"Arial", 8, FW_NORMAL, skin::kSecondaryText,
        SS_CENTERIMAGE);
  label(scan_status_, main_ids::kScanStatus, L"", L"Arial", 9, FW_NORMAL, skin::kBodyText, SS_CENTERIMAGE);
  label(last_scan_date_, main_ids::kLastScanDate, engine_->LastScanDate(), L"Arial", 10, FW_BOLD, skin::kAlert,
        SS_CENTERIMAGE);
  label(problem_count_, main_ids::kProblemCount, L"", L"Arial", 11, FW_BOLD, skin::kAlert, SS_CENTERIMAGE);
  add_tip(problem_count_.hwnd(),
          L"Here you find the total number of errors found in the last Windows registry scan. If any error, we "
          L"strongly recommend you repair all problems now for optimal PC performance and stability.");
  for (const MainLabel& m : MainWindowLabels()) {
    RECT r = Place(m.place);
    if (m.id == main_ids::kStatusPicture) status_picture_box_.Create(self, m.id, r);
  }
}

LRESULT CScanDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: {
      sink_.SetWindow(hwnd());
      // Initialisation, in order: defaults, tooltips and controls, tray, icons, texts.
      ApplyDefaultSettings(ports_.registry, engine_->ScheduledTask().program);
      icon_big_ = skin::MakeProgramIcon(GetSystemMetrics(SM_CXICON));
      icon_small_ = skin::MakeProgramIcon(GetSystemMetrics(SM_CXSMICON));
      SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_.get()));
      SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_.get()));
      BuildControls();
      if (options_.tray_icon) {
        NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
        nid.hWnd = hwnd();
        nid.uID = kTrayIconId;
        nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        nid.uCallbackMessage = WM_TRAY_NOTIFY;
        nid.hIcon = icon_small_.get();
        lstrcpynW(nid.szTip, kMainWindowTitle, ARRAYSIZE(nid.szTip));
        tray_added_ = Shell_NotifyIconW(NIM_ADD, &nid) != FALSE;
      }
      tray_menu_.reset(BuildTrayMenu());
      RefreshProblemCount();
      first_paint_pending_ = true;
      RefreshBrowserSelection();
      // Start-up update step: the result is reported only when automatic updates are on;
      // without a connection nothing is shown.
      if (IsSettingOn(ports_.registry, kSettingAllowAutoUpdates)) report_update_result_ = true;
      if (IsConnected()) engine_->StartUpdateCheck();
      return 0;
    }
    case WM_PAINT:
      if (IsIconic(hwnd())) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        RECT rc;
        GetClientRect(hwnd(), &rc);
        DrawIcon(dc, (rc.right - GetSystemMetrics(SM_CXICON)) / 2, (rc.bottom - GetSystemMetrics(SM_CYICON)) / 2,
                 icon_big_.get());
        EndPaint(hwnd(), &ps);
      } else {
        Default(msg, wparam, lparam);
      }
      if (first_paint_pending_) {
        first_paint_pending_ = false;
        // Scanning from inside the paint would open message boxes mid-paint: queue it.
        if (options_.start_scan || IsSettingOn(ports_.registry, kSettingStartScanAtProgramStartup))
          PostMessageW(hwnd(), WM_SCAN_AT_START, 0, 0);
      }
      return 0;
    case WM_SCAN_AT_START:
      RunScan(false);
      return 0;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(icon_big_.get());
    case WM_COMMAND:
      if (HIWORD(wparam) == STN_CLICKED && LOWORD(wparam) >= 1200 && LOWORD(wparam) < 1200 + kRegistrySectionCount) {
        // A press on a section's name toggles its box, as with a standard check box.
        SendMessageW(boxes_[LOWORD(wparam) - 1200].hwnd(), BM_CLICK, 0, 0);
        return 0;
      }
      if (HIWORD(wparam) == BN_CLICKED || HIWORD(wparam) == 0) OnCommand(LOWORD(wparam));
      return 0;
    case WM_TRAY_NOTIFY:
      OnTray(lparam);
      return 0;
    case WM_CLOSE:
      End(EndRequest::CloseButton);
      return 0;
    case WM_DESTROY:
      if (tray_added_) {
        NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
        nid.hWnd = hwnd();
        nid.uID = kTrayIconId;
        Shell_NotifyIconW(NIM_DELETE, &nid);
        tray_added_ = false;
      }
      return 0;
  }
  if (msg >= WM_SCAN_ERROR_FOUND && msg <= WM_DOWNLOAD_PROGRESS && OnWorkerMessage(msg, wparam, lparam)) return 0;
  return CBitmapDialog::Handle(msg, wparam, lparam);
}

void CScanDialog::OnCommand(int id) {
  using namespace main_ids;
  switch (id) {
    case kScanNav:
    case kScan:
      RunScan(false);
      break;
    case kLastResults:
      ShowLastResults();
      break;
    case kRestore:
      if (!RefusedByFlow()) restore_->Open(hwnd(), nullptr);
      break;
    case kStartup:
      if (!RefusedByFlow()) startup_->Open(hwnd(), nullptr);
      break;
    case kSettings:
      OpenSettings();
      break;
    case kCleaner:
      OpenCleaner();
      break;
    case kUninstall:
      if (!RefusedByFlow()) uninstall_->Open(hwnd(), nullptr);
      break;
    case kUpdate:
    case kTrayCheckUpdates:
      RequestUpdateCheck();
      break;
    case kHelp:
      ShellExecuteW(hwnd(), L"open", kHelpAddress, nullptr, nullptr, SW_SHOWNORMAL);
      break;
    case kMinimise:
      ShowWindow(hwnd(), SW_MINIMIZE);
      break;
    case kClose:
      End(EndRequest::CloseButton);
      break;
    case kTrayOpen:
      ShowNormal();
      break;
    case kTrayScan:
      ShowNormal();
      RunScan(false);
      break;
    case kTrayStartYes:
    case kTrayStartNo:
      SetStartWithWindows(ports_.registry, id == kTrayStartYes, engine_->ScheduledTask().program);
      break;
    case kTrayExit:
      End(EndRequest::TrayExit);
      break;
    case kTraySendLog:
      ShowNormal();
      OpenSendLog();
      break;
    case kTrayCustomSolution:
      ShowNormal();
      OpenCustomSolution();
      break;
  }
}

HMENU CScanDialog::PrepareTrayMenu() {
  HMENU popup = GetSubMenu(tray_menu_.get(), 0);
  const bool on = IsSettingOn(ports_.registry, kSettingStartWithWindows);
  CheckMenuItem(popup, main_ids::kTrayStartYes, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  CheckMenuItem(popup, main_ids::kTrayStartNo, MF_BYCOMMAND | (on ? MF_UNCHECKED : MF_CHECKED));
  return popup;
}

void CScanDialog::OnTray(LPARAM mouse) {
  if (mouse == WM_LBUTTONDBLCLK) {
    ShowNormal();
  } else if (mouse == WM_RBUTTONUP) {
    POINT pt;
    GetCursorPos(&pt);
    SetForegroundWindow(hwnd());
    TrackPopupMenu(PrepareTrayMenu(), TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd(), nullptr);
    PostMessageW(hwnd(), WM_NULL, 0, 0);  // lets the menu close when the user clicks elsewhere
  }
}

void CScanDialog::ShowNormal() {
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  SetForegroundWindow(hwnd());
}

FlowState CScanDialog::Flow() const {
  return FlowState{TopFlowWindow() != nullptr, engine_->IsScanning(), engine_->IsRepairing()};
}

HWND CScanDialog::TopFlowWindow() const {
  for (const CFlowDialog* w : {static_cast<const CFlowDialog*>(send_log_.get()),
                               static_cast<const CFlowDialog*>(custom_solution_.get()),
                               static_cast<const CFlowDialog*>(no_errors_.get()),
                               static_cast<const CFlowDialog*>(settings_.get()),
                               static_cast<const CFlowDialog*>(cleaner_.get()),
                               static_cast<const CFlowDialog*>(&results_->SectionWindow()),
                               static_cast<const CFlowDialog*>(summary_.get()),
                               static_cast<const CFlowDialog*>(repair_progress_.get()),
                               static_cast<const CFlowDialog*>(results_.get()),
                               static_cast<const CFlowDialog*>(scan_progress_.get()),
                               static_cast<const CFlowDialog*>(restore_.get()),
                               static_cast<const CFlowDialog*>(startup_.get()),
                               static_cast<const CFlowDialog*>(uninstall_.get())})
    if (w->IsOpen()) return w->hwnd();
  return nullptr;
}

bool CScanDialog::RefusedByFlow() {
  switch (CheckFlowRequest(Flow())) {
    case FlowVerdict::Start:
      return false;
    case FlowVerdict::RefuseScanRunning:
      Prompt(L"Scan in progress. Please wait.");
      return true;
    case FlowVerdict::RefuseRepairRunning:
      Prompt(L"Repair in progress. Please wait.");
      return true;
    case FlowVerdict::ShowOpenWindow:
      ShowNormal();
      if (HWND top = TopFlowWindow()) SetForegroundWindow(top);
      return true;
  }
  return true;
}

void CScanDialog::RefreshBrowserSelection() {
  engine_->SetBrowserSelection(BrowserSelectionFromSettings(ports_.registry));
}

void CScanDialog::OpenSettings() {
  if (RefusedByFlow()) return;
  settings_->Open(hwnd(), [this](int) {
    RefreshBrowserSelection();
    if (IsSettingOn(ports_.registry, kSettingAllowAutoUpdates)) StartUpdateCheck();
  });
}

void CScanDialog::OpenCleaner() {
  if (RefusedByFlow()) return;
  cleaner_->Open(hwnd(), [this](int result) {
    if (result != IDOK) return;
    const CleanerSelection& chosen = cleaner_->Selection();
    std::copy(chosen.begin(), chosen.end(), cleaner_selection_.begin());
    RefreshBrowserSelection();
    RunScan(true);
  });
}

void CScanDialog::SetScanStatus(const std::wstring& text) { scan_status_.SetText(text); }

void CScanDialog::RunScan(bool cleaner_scan) {
  if (RefusedByFlow()) return;
  SectionFlags flags;
  if (cleaner_scan) {
    flags = CleanerScanFlags(cleaner_selection_);
  } else {
    std::array<bool, kRegistrySectionCount> checked{};
    for (int i = 0; i < kRegistrySectionCount; ++i)
      checked[i] = SendMessageW(boxes_[i].hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    flags = RegistryScanFlags(checked);
  }
  if (!AnySection(flags)) {
    Prompt(L"Please make a selection first!");
    last_scan_date_.SetText(engine_->LastScanDate());
    InvalidateRect(hwnd(), nullptr, TRUE);
    return;
  }
  engine_->ScanKind = cleaner_scan ? 1 : 0;
  if (cleaner_scan) RefreshBrowserSelection();
  ++scans_started_;
  SetScanStatus(L"");
  scan_progress_->Open(hwnd(), flags, [this](int) { FinishScan(); });
}

bool CScanDialog::OnWorkerMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  const WorkerRoute route = RouteOf(msg);
  switch (route.target) {
    case WorkerTarget::ScanProgress:
      if (scan_progress_->IsOpen()) {
        scan_progress_->OnScanMessage(msg, wparam, lparam);
        return true;
      }
      break;
    case WorkerTarget::RepairProgress:
      if (repair_progress_->IsOpen()) {
        repair_progress_->OnRepairMessage(msg, wparam, lparam);
        return true;
      }
      break;
    case WorkerTarget::Restore:
      if (restore_->IsOpen()) {
        restore_->OnBackupFileFound(TakePostedText(wparam));
        return true;
      }
      break;
      break;
    case WorkerTarget::Download:
      if (download_->IsOpen()) {
        download_->OnDownloadMessage(msg, wparam, GetTickCount64());
        return true;
      }
      break;
    case WorkerTarget::MainWindow:
      OnUpdateMessage(msg);
      return true;
    default:
      break;
  }
  // No window shows this work now: the message is dropped, and a text it carries is freed.
  if (route.carries_text) TakePostedText(wparam);
  return route.target != WorkerTarget::Nobody;
}

void CScanDialog::OnUpdateMessage(UINT msg) {
  if (msg == WM_NO_UPDATE) {
    update_status_.SetText(L"Not ready yet");
    if (report_update_result_) {
      Prompt(L"No updates available. The latest version of Orvane is already installed on your PC.", MB_OK,
             L"Updates");
      report_update_result_ = false;
    }
  } else if (msg == WM_UPDATE_AVAILABLE) {
    update_status_.SetFont(L"Arial", 8, FW_BOLD);
    update_status_.SetTextColor(skin::kAlert);
    update_status_.SetText(L"Available");
    // A download already under way is never replaced by a second one: the status says enough.
    if (engine_->IsUpdating() || download_->IsOpen()) return;
    if (Prompt(L"A new version of Orvane is available. Do you want to download it now?", MB_YESNO) != IDYES) return;
    if (engine_->PrepareDownload()) download_->Open(hwnd(), nullptr);
  } else if (msg == WM_UPDATE_FAILED) {
    // A download that failed before its transfer ended leaves no window waiting for it.
    if (download_->IsOpen()) download_->EndWith(IDCANCEL);
    const CDownloadAppNewVersion* download = engine_->DownloadThread();
    Prompt(UpdateFailedText(download ? download->Failure() : DownloadFailure::NoConnection));
  } else if (msg == WM_UPDATE_INSTALLED) {
    if (download_->IsOpen()) download_->EndWith(IDOK);
    Prompt(L"Congratulations! You have successfully updated Orvane.\nThe program will be automatically restarted. "
           L"Please click OK to proceed.",
           MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    if (!engine_->RestartAfterUpdate())
      Prompt(L"Orvane could not be restarted automatically. Please close it and start it again.");
  }
}

void CScanDialog::FinishScan() {
  const std::int64_t found = engine_->Counters().TotalFound();
  switch (DecideAfterScan(scan_progress_->Completed(), found)) {
    case AfterScan::ShowResults:
      ShowResults();
      break;
    case AfterScan::ClearKeptProblems:
      ClearIgnoredProblems(*engine_);
      // A whole registry scan found nothing: a problem it does not cover may still bother
      // the user, who can send the system log from here.
      if (engine_->ScanKind == 0)
        no_errors_->Open(hwnd(), [this](int result) {
          if (result == IDOK) OpenSendLog();
        });
      break;
    case AfterScan::KeepAsIs:
      // Stopped before it found anything: what earlier scans kept stays kept.
      SetScanStatus(L"The scan was stopped before it found any problem.");
      break;
  }
  last_scan_date_.SetText(engine_->LastScanDate());
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CScanDialog::ShowResults() {
  results_->Open(hwnd(), [this](int) {
    RefreshProblemCount();
    last_scan_date_.SetText(engine_->LastScanDate());
  });
}

void CScanDialog::ShowLastResults() {
  if (RefusedByFlow()) return;
  LoadIgnoredProblems(*engine_);
  if (engine_->Counters().TotalFound() <= 0) return;
  // The summary lists the rows of the kind the kept problems belong to, whatever scan ran last.
  engine_->ScanKind = static_cast<std::uint8_t>(ScanKindOfProblems(engine_->ScanList()));
  ShowResults();
}

void CScanDialog::OpenSendLog() {
  if (RefusedByFlow()) return;
  send_log_->Open(hwnd(), nullptr);
}

void CScanDialog::OpenCustomSolution() {
  if (RefusedByFlow()) return;
  custom_solution_->Open(hwnd(), nullptr);
}

void CScanDialog::RefreshProblemCount() {
  if (!hwnd()) return;
  ProblemStatus status = ProblemStatusFor(GetSetting(ports_.registry, kSettingIgnoredErrorsCount));
  problem_count_.SetTextColor(status.colour);
  problem_count_.SetText(status.text);
  if (status.picture == StatusPicture::Unchanged) return;
  status_picture_ = status.picture;
  RECT r;
  GetClientRect(status_picture_box_.hwnd(), &r);
  std::vector<ScopedBitmap> picture;
  picture.push_back(skin::MakeStatusPicture(status.picture, r.right, r.bottom));
  status_picture_box_.SetFrames(std::move(picture), 0);
  status_picture_box_.Draw();
}

void CScanDialog::RequestUpdateCheck() {
  report_update_result_ = true;
  if (!IsConnected()) {
    Prompt(kNoConnection);
    return;
  }
  StartUpdateCheck();
}

void CScanDialog::StartUpdateCheck() {
  // A check already waiting or under way is asked to check; it is never replaced while it runs.
  engine_->StartUpdateCheck();
}

void CScanDialog::End(EndRequest request) {
  const bool tray_mode = IsSettingOn(ports_.registry, kSettingShowInTaskbarOnClose);
  switch (DecideEnd(request, tray_mode && tray_added_, engine_->IsScanning() || scan_progress_->IsOpen(),
                    engine_->IsRepairing() || repair_progress_->IsOpen(), engine_->IsUpdating())) {
    case EndVerdict::HideToTray:
      ShowWindow(hwnd(), SW_HIDE);
      return;
    case EndVerdict::RefuseScanRunning:
      Prompt(L"Please wait for the scan to complete.");
      return;
    case EndVerdict::RefuseRepairRunning:
      Prompt(L"Please wait for the repair to complete.");
      return;
    case EndVerdict::RefuseUpdateRunning:
      Prompt(L"Please wait for the update to complete.");
      return;
    case EndVerdict::EndProgram:
      break;
  }
  // Every way out of the results keeps the problems not yet repaired for the next start.
  if (results_->IsOpen()) results_->CloseWithoutRepair();
  if (summary_->IsOpen()) summary_->EndWith(IDOK);
  ended_ = true;
  exit_code_ = 1;
  DestroyWindow(hwnd());
  PostQuitMessage(exit_code_);
}

int CScanDialog::RunModal() {
  MSG msg;
  while (!ended_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Keys go to the window they belong to: this one or the flow window on top.
    HWND dialog = TopFlowWindow();
    if (!dialog) dialog = hwnd();
    if (dialog && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return exit_code_;
}

}  // namespace orvane
