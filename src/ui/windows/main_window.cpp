/*
 * Builds the engine and the helpers around it, hosts the main controls and the tray icon, and runs
 * the program's message loop. The constructor wires the engine to the owned windows, the update
 * and the flow helpers, each given hooks back into this window for prompts, showing itself and the
 * problem count. Handle routes commands to owned windows or to the flow, and offers worker
 * messages in the range from scan error found to download progress to the owned windows first.
 * RunModal loops until the flow reports it has ended.
 */
#include "ui/windows/main_window.h"

#include <shellapi.h>
#include <wininet.h>

#include "ui/logic/worker_messages.h"
#include "ui/controls/skin_art.h"
#include "ui/logic/main_window_layout.h"

namespace orvane {
namespace {

constexpr const wchar_t* kClass = kMainWindowClass;
constexpr wchar_t kHelpAddress[] = L"https://www.orvane.example/contact";
// Posted after the first paint so a scan at program start begins outside WM_PAINT.
constexpr UINT WM_SCAN_AT_START = WM_APP + 2;

}  // namespace

CScanDialog::CScanDialog(MainWindowOptions options) : options_(std::move(options)) {
  // Each port set in the options replaces the default; unset ones keep those from ports_.All().
  Ports ports = ports_.All();
  if (options_.http) ports.http = options_.http;
  if (options_.processes) ports.processes = options_.processes;
  if (options_.signatures) ports.signatures = options_.signatures;
  if (options_.versions) ports.versions = options_.versions;
  // A pacing given in the options is used as it is; otherwise the window makes and owns its own
  // from the same clock, and the engine gets a reference to whichever is used.
  ScanPacing* pacing = options_.pacing;
  if (!pacing) {
    own_pacing_ = std::make_unique<WindowPacing>(ports_.clock);
    pacing = own_pacing_.get();
  }
  engine_ = std::make_unique<CPelluraEngine>(ports, *pacing);
  // RefreshProblemCount does nothing before the window exists, so a change during construction is
  // harmless.
  engine_->ProblemCountChanged = [this] { RefreshProblemCount(); };
  RepairPacing* repair_pacing = options_.repair_pacing;
  if (!repair_pacing) {
    own_repair_pacing_ = std::make_unique<WindowRepairPacing>(ports_.clock);
    repair_pacing = own_repair_pacing_.get();
  }
  engine_->Repair().SetPacing(*repair_pacing);
  if (!options_.updated_program.empty()) engine_->Update().SetUpdatedProgram(options_.updated_program);
  // Order matters: windows_ needs the engine, update_ needs windows_->Download(), and flow_ needs
  // windows_.
  windows_ = std::make_unique<COwnedWindows>(*engine_, observer_, options_.prompts);
  update_ = std::make_unique<CMainWindowUpdate>(
      *engine_, observer_, windows_->Download(), controls_,
      [this](const std::wstring& text, UINT flags, const wchar_t* caption) { return Prompt(text, flags, caption); });
  flow_ = std::make_unique<CMainWindowFlow>(
      *engine_, *windows_, controls_, tray_,
      CMainWindowFlow::Hooks{[this](const std::wstring& text) { return Prompt(text); }, [this] { ShowNormal(); },
                             [this] { RefreshProblemCount(); }});
  session_end_ = std::make_unique<CSessionEndGuard>(*engine_);
  // Read once; Create and OnCreate scale the size and the background with it.
  dpi_ = ScreenDpi();
}

CScanDialog::~CScanDialog() {
  tray_.Remove();
  // Workers post to this window: they end before it does.
  if (engine_) {
    // The scan is stopped and the repair waited for before any helper or the engine is released.
    engine_->Scan().Stop();
    engine_->Repair().Wait();
  }
  // These helpers hold references to engine_, so they go before it, in the reverse of the order
  // they were made.
  flow_.reset();
  update_.reset();
  windows_.reset();
  engine_.reset();
}

int CScanDialog::Prompt(const std::wstring& text, UINT flags, const wchar_t* caption) {
  // Prompts given in the options stand in for message boxes; a null caption becomes the main
  // window title.
  UserPrompts* prompts = options_.prompts ? options_.prompts : &message_boxes_;
  return prompts->Show(hwnd(), text, caption ? caption : kMainWindowTitle, flags);
}

bool CScanDialog::IsConnected() {
  // A connection check from the options takes precedence over the WinINet state.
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
  // Negative positions clamp to 0, so a window larger than the screen keeps its top-left corner
  // visible.
  if (!CreateAs(kClass, WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU,
                kMainWindowTitle, x < 0 ? 0 : x, y < 0 ? 0 : y, w, h, nullptr, 0))
    return false;
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  UpdateWindow(hwnd());
  return true;
}

void CScanDialog::OnCreate() {
  // Set first so engine callbacks and flow messages can reach the window during the steps below.
  observer_.SetWindow(hwnd());
  flow_->SetWindow(hwnd());
  // Initialisation, in order: defaults, tooltips and controls, tray, icons, texts.
  engine_->Settings().ApplyFirstRunDefaults();
  icon_big_ = skin::MakeProgramIcon(GetSystemMetrics(SM_CXICON));
  icon_small_ = skin::MakeProgramIcon(GetSystemMetrics(SM_CXSMICON));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_.get()));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_.get()));
  SetBitmap(controls_.MakeBackground(dpi_));
  controls_.Build(hwnd(), engine_->ProductVersion(), engine_->LastScanDate());
  // The tray takes the small icon, so it is made after the icons.
  tray_.Create(hwnd(), icon_small_.get(), options_.tray_icon);
  RefreshProblemCount();
  // The scan at start waits for the first paint.
  first_paint_pending_ = true;
  flow_->RefreshBrowserSelection();
  update_->ProgramStarted(engine_->Settings().IsSwitchOn(kSwitchAutoUpdates), IsConnected());
}

void CScanDialog::OnPaint(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Minimised, the big icon is drawn centred in the client area; otherwise default painting.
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
  // The flag is cleared before posting, so the start scan is queued at most once.
  if (first_paint_pending_) {
    first_paint_pending_ = false;
    // Scanning from inside the paint would open message boxes mid-paint: queue it.
    if (options_.start_scan || engine_->Settings().IsSwitchOn(kSwitchScanAtProgramStart))
      PostMessageW(hwnd(), WM_SCAN_AT_START, 0, 0);
  }
}

LRESULT CScanDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_PAINT:
      OnPaint(msg, wparam, lparam);
      return 0;
    case WM_SCAN_AT_START:
      flow_->RunScan(false);
      return 0;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(icon_big_.get());
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // Section label ids run consecutively from kSectionLabelBaseId, so base plus 3 toggles
      // section 3.
      if (HIWORD(wparam) == STN_CLICKED && id >= kSectionLabelBaseId && id < kSectionLabelBaseId + kRegistrySectionCount) {
        // A press on a section's name toggles its box, as with a standard check box.
        controls_.ToggleSection(id - kSectionLabelBaseId);
        return 0;
      }
      // A notification code of 0 comes from a menu, so tray menu choices reach OnCommand too.
      if (HIWORD(wparam) == BN_CLICKED || HIWORD(wparam) == 0) OnCommand(id);
      return 0;
    }
    case WM_TRAY_NOTIFY:
      OnTray(lparam);
      return 0;
    case WM_CLOSE:
      // Nothing is destroyed here; the flow decides how the program ends.
      flow_->End(EndRequest::CloseButton);
      return 0;
    case WM_DESTROY:
      tray_.Remove();
      return 0;
    case WM_QUERYENDSESSION:
      // The guard's return value tells the system whether the session may end.
      return session_end_->OnQueryEndSession(hwnd());
    case WM_ENDSESSION:
      session_end_->OnEndSession(hwnd(), wparam != FALSE);
      return 0;
  }
  // The session guard hears of the repair's end before the message is delivered onward.
  if (msg == WM_REPAIR_COMPLETE) session_end_->RepairEnded(hwnd());
  // When the owned windows do not take the message, it falls through to the base handler.
  if (msg >= WM_SCAN_ERROR_FOUND && msg <= WM_DOWNLOAD_PROGRESS &&
      windows_->DeliverWorkerMessage(msg, wparam, lparam, [this](UINT m) { update_->OnMessage(m, hwnd()); }))
    return 0;
  return CBitmapDialog::Handle(msg, wparam, lparam);
}

void CScanDialog::OnCommand(int id) {
  using namespace main_ids;
  // Commands that open an owned window; those opened from the tray first bring the main window
  // back.
  if (const OwnedWindow* w = windows_->OpenedBy(id)) {
    if (w->opens == WindowOpens::ByTray) ShowNormal();
    OpenByCommand(id);
    return;
  }
  switch (id) {
    case kScanNav:
    case kScan:
      flow_->RunScan(false);
      break;
    case kLastResults:
      flow_->ShowLastResults();
      break;
    case kUpdate:
    case kTrayCheckUpdates:
      update_->CheckRequested(IsConnected());
      break;
    case kHelp:
      ShellExecuteW(hwnd(), L"open", kHelpAddress, nullptr, nullptr, SW_SHOWNORMAL);
      break;
    case kMinimise:
      ShowWindow(hwnd(), SW_MINIMIZE);
      break;
    case kClose:
      flow_->End(EndRequest::CloseButton);
      break;
    case kTrayOpen:
      ShowNormal();
      break;
    case kTrayScan:
      ShowNormal();
      flow_->RunScan(false);
      break;
    case kTrayStartYes:
    case kTrayStartNo:
      // The yes and no tray items write the same setting with opposite values.
      engine_->Settings().SetStartWithWindows(id == kTrayStartYes);
      break;
    case kTrayExit:
      flow_->End(EndRequest::TrayExit);
      break;
  }
}

void CScanDialog::OpenByCommand(int command) { flow_->Open(command, AfterClosing(command)); }

CFlowDialog::Closed CScanDialog::AfterClosing(int command) {
  // Settings refreshes the browser selection and tells update_ the auto-update switch; the cleaner
  // acts only on IDOK; other windows need nothing after closing.
  switch (command) {
    case main_ids::kSettings:
      return [this](int) {
        flow_->RefreshBrowserSelection();
        update_->SettingsSaved(engine_->Settings().IsSwitchOn(kSwitchAutoUpdates));
      };
    case main_ids::kCleaner:
      return [this](int result) {
        if (result == IDOK) flow_->CleanerChosen();
      };
    default:
      return nullptr;
  }
}

HMENU CScanDialog::PrepareTrayMenu() {
  // Built with the current start-with-Windows state so the menu's marks match it.
  return tray_.PrepareMenu(engine_->Settings().IsSwitchOn(kSwitchStartWithWindows));
}

void CScanDialog::OnTray(LPARAM mouse) {
  if (mouse == WM_LBUTTONDBLCLK) {
    ShowNormal();
  } else if (mouse == WM_RBUTTONUP) {
    tray_.TrackMenu(engine_->Settings().IsSwitchOn(kSwitchStartWithWindows));
  }
}

void CScanDialog::ShowNormal() {
  ShowWindow(hwnd(), SW_SHOWNORMAL);
  SetForegroundWindow(hwnd());
}

void CScanDialog::RefreshProblemCount() {
  if (!hwnd()) return;
  // Unchanged keeps the last picture; only a new one is stored.
  const ProblemStatus status = ProblemStatusFor(engine_->Ignored().CountText());
  controls_.ShowProblemStatus(status);
  if (status.picture != StatusPicture::Unchanged) status_picture_ = status.picture;
}

HWND CScanDialog::KeyWindow() const {
  // The topmost open owned window, or this one when none is open.
  HWND top = windows_->TopOpen();
  return top ? top : hwnd();
}

int CScanDialog::RunModal() {
  MSG msg;
  // Ends when the flow has ended, on WM_QUIT (0) or on an error (-1).
  while (!flow_->Ended() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Keys go to the window they belong to: this one or the flow window on top.
    HWND dialog = KeyWindow();
    // Tab, Enter and Escape are handled for that window, and a handled message is not dispatched
    // again.
    if (dialog && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return flow_->ExitCode();
}

}  // namespace orvane
