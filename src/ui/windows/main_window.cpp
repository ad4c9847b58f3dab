#include "ui/windows/main_window.h"

#include <shellapi.h>
#include <wininet.h>

#include <algorithm>

#include "ui/logic/worker_messages.h"
#include "ui/controls/skin_art.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/scan_kind.h"
#include "ui/logic/worker_routing.h"
#include "ui/windows/posted_text.h"

namespace orvane {
namespace {

constexpr const wchar_t* kClass = kMainWindowClass;
constexpr wchar_t kHelpAddress[] = L"https://www.orvane.example/contact";
constexpr UINT WM_SCAN_AT_START = WM_APP + 2;

}  // namespace

CScanDialog::CScanDialog(MainWindowOptions options) : options_(std::move(options)) {
  Ports ports = ports_.All();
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
  engine_->Repair().SetPacing(*repair_pacing);
  if (!options_.updated_program.empty()) engine_->Update().SetUpdatedProgram(options_.updated_program);
  windows_ = std::make_unique<COwnedWindows>(*engine_, observer_, options_.prompts);
  update_ = std::make_unique<CMainWindowUpdate>(
      *engine_, observer_, windows_->Download(), controls_,
      [this](const std::wstring& text, UINT flags, const wchar_t* caption) { return Prompt(text, flags, caption); });
  dpi_ = ScreenDpi();
}

CScanDialog::~CScanDialog() {
  tray_.Remove();
  // Workers post to this window: they end before it does.
  if (engine_) {
    engine_->Scan().Stop();
    engine_->Repair().Wait();
  }
  update_.reset();
  windows_.reset();
  engine_.reset();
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

void CScanDialog::OnCreate() {
  observer_.SetWindow(hwnd());
  // Initialisation, in order: defaults, tooltips and controls, tray, icons, texts.
  engine_->Settings().ApplyFirstRunDefaults();
  icon_big_ = skin::MakeProgramIcon(GetSystemMetrics(SM_CXICON));
  icon_small_ = skin::MakeProgramIcon(GetSystemMetrics(SM_CXSMICON));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_.get()));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_.get()));
  SetBitmap(controls_.MakeBackground(dpi_));
  controls_.Build(hwnd(), engine_->ProductVersion(), engine_->LastScanDate());
  tray_.Create(hwnd(), icon_small_.get(), options_.tray_icon);
  RefreshProblemCount();
  first_paint_pending_ = true;
  RefreshBrowserSelection();
  update_->ProgramStarted(engine_->Settings().IsSwitchOn(kSwitchAutoUpdates), IsConnected());
}

void CScanDialog::OnPaint(UINT msg, WPARAM wparam, LPARAM lparam) {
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
      RunScan(false);
      return 0;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<LRESULT>(icon_big_.get());
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (HIWORD(wparam) == STN_CLICKED && id >= kSectionLabelBaseId && id < kSectionLabelBaseId + kRegistrySectionCount) {
        // A press on a section's name toggles its box, as with a standard check box.
        controls_.ToggleSection(id - kSectionLabelBaseId);
        return 0;
      }
      if (HIWORD(wparam) == BN_CLICKED || HIWORD(wparam) == 0) OnCommand(id);
      return 0;
    }
    case WM_TRAY_NOTIFY:
      OnTray(lparam);
      return 0;
    case WM_CLOSE:
      End(EndRequest::CloseButton);
      return 0;
    case WM_DESTROY:
      tray_.Remove();
      return 0;
  }
  if (msg >= WM_SCAN_ERROR_FOUND && msg <= WM_DOWNLOAD_PROGRESS && OnWorkerMessage(msg, wparam, lparam)) return 0;
  return CBitmapDialog::Handle(msg, wparam, lparam);
}

void CScanDialog::OnCommand(int id) {
  using namespace main_ids;
  if (const OwnedWindow* w = windows_->OpenedBy(id)) {
    if (w->opens == WindowOpens::ByTray) ShowNormal();
    OpenByCommand(id);
    return;
  }
  switch (id) {
    case kScanNav:
    case kScan:
      RunScan(false);
      break;
    case kLastResults:
      ShowLastResults();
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
      engine_->Settings().SetStartWithWindows(id == kTrayStartYes);
      break;
    case kTrayExit:
      End(EndRequest::TrayExit);
      break;
  }
}

void CScanDialog::OpenByCommand(int command) {
  const OwnedWindow* w = windows_->OpenedBy(command);
  if (!w || RefusedByFlow()) return;
  w->open(hwnd(), AfterClosing(command));
}

CFlowDialog::Closed CScanDialog::AfterClosing(int command) {
  switch (command) {
    case main_ids::kSettings:
      return [this](int) {
        RefreshBrowserSelection();
        update_->SettingsSaved(engine_->Settings().IsSwitchOn(kSwitchAutoUpdates));
      };
    case main_ids::kCleaner:
      return [this](int result) {
        if (result != IDOK) return;
        const CleanerSelection& chosen = windows_->Cleaner().Selection();
        std::copy(chosen.begin(), chosen.end(), cleaner_selection_.begin());
        RefreshBrowserSelection();
        RunScan(true);
      };
    default:
      return nullptr;
  }
}

HMENU CScanDialog::PrepareTrayMenu() {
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

FlowState CScanDialog::Flow() const {
  return FlowState{windows_->TopOpen() != nullptr, engine_->Scan().IsRunning(), engine_->Repair().IsRunning()};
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
      if (HWND top = windows_->TopOpen()) SetForegroundWindow(top);
      return true;
  }
  return true;
}

void CScanDialog::RefreshBrowserSelection() {
  engine_->SetBrowserSelection(engine_->Settings().BrowserSelection());
}

void CScanDialog::RunScan(bool cleaner_scan) {
  if (RefusedByFlow()) return;
  const SectionFlags flags =
      cleaner_scan ? CleanerScanFlags(cleaner_selection_) : RegistryScanFlags(controls_.CheckedSections());
  if (!AnySection(flags)) {
    Prompt(L"Please make a selection first!");
    controls_.SetLastScanDate(engine_->LastScanDate());
    InvalidateRect(hwnd(), nullptr, TRUE);
    return;
  }
  engine_->ScanKind = cleaner_scan ? 1 : 0;
  if (cleaner_scan) RefreshBrowserSelection();
  ++scans_started_;
  controls_.SetScanStatus(L"");
  windows_->ScanProgress().Open(hwnd(), flags, [this](int) { FinishScan(); });
}

bool CScanDialog::OnWorkerMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  const WorkerRoute route = RouteOf(msg);
  switch (route.target) {
    case WorkerTarget::ScanProgress:
      if (windows_->ScanProgress().IsOpen()) {
        windows_->ScanProgress().OnScanMessage(msg, wparam, lparam);
        return true;
      }
      break;
    case WorkerTarget::RepairProgress:
      if (windows_->RepairProgress().IsOpen()) {
        windows_->RepairProgress().OnRepairMessage(msg, wparam, lparam);
        return true;
      }
      break;
    case WorkerTarget::Restore:
      if (windows_->Restore().IsOpen()) {
        windows_->Restore().OnBackupFileFound(TakePostedText(wparam));
        return true;
      }
      break;
    case WorkerTarget::Download:
      if (windows_->Download().IsOpen()) {
        windows_->Download().OnDownloadMessage(msg, wparam, GetTickCount64());
        return true;
      }
      break;
    case WorkerTarget::MainWindow:
      update_->OnMessage(msg, hwnd());
      return true;
    default:
      break;
  }
  // No window shows this work now: the message is dropped, and a text it carries is freed.
  if (route.carries_text) TakePostedText(wparam);
  return route.target != WorkerTarget::Nobody;
}

void CScanDialog::FinishScan() {
  const std::int64_t found = engine_->Counters().TotalFound();
  switch (DecideAfterScan(windows_->ScanProgress().Completed(), found)) {
    case AfterScan::ShowResults:
      ShowResults();
      break;
    case AfterScan::ClearKeptProblems:
      engine_->Ignored().Clear();
      // A whole registry scan found nothing: a problem it does not cover may still bother
      // the user, who can send the system log from here.
      if (engine_->ScanKind == 0)
        windows_->NoErrors().Open(hwnd(), [this](int result) {
          if (result == IDOK) OpenByCommand(main_ids::kTraySendLog);
        });
      break;
    case AfterScan::KeepAsIs:
      // Stopped before it found anything: what earlier scans kept stays kept.
      controls_.SetScanStatus(L"The scan was stopped before it found any problem.");
      break;
  }
  controls_.SetLastScanDate(engine_->LastScanDate());
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void CScanDialog::ShowResults() {
  windows_->Results().Open(hwnd(), [this](int) {
    RefreshProblemCount();
    controls_.SetLastScanDate(engine_->LastScanDate());
  });
}

void CScanDialog::ShowLastResults() {
  if (RefusedByFlow()) return;
  engine_->Ignored().Load();
  if (engine_->Counters().TotalFound() <= 0) return;
  // The summary lists the rows of the kind the ignored problems belong to, whatever scan ran last.
  engine_->ScanKind = static_cast<std::uint8_t>(ScanKindOfProblems(engine_->ScanList()));
  ShowResults();
}

void CScanDialog::RefreshProblemCount() {
  if (!hwnd()) return;
  const ProblemStatus status = ProblemStatusFor(engine_->Ignored().CountText());
  controls_.ShowProblemStatus(status);
  if (status.picture != StatusPicture::Unchanged) status_picture_ = status.picture;
}

void CScanDialog::End(EndRequest request) {
  const bool tray_mode = engine_->Settings().IsSwitchOn(kSwitchTrayOnClose);
  const bool scanning = engine_->Scan().IsRunning() || windows_->ScanProgress().IsOpen();
  const bool repairing = engine_->Repair().IsRunning() || windows_->RepairProgress().IsOpen();
  switch (DecideEnd(request, tray_mode && tray_.Shown(), scanning, repairing, engine_->Update().IsUpdating())) {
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
  if (windows_->Results().IsOpen()) windows_->Results().CloseWithoutRepair();
  if (windows_->Summary().IsOpen()) windows_->Summary().EndWith(IDOK);
  ended_ = true;
  exit_code_ = 1;
  DestroyWindow(hwnd());
  PostQuitMessage(exit_code_);
}

int CScanDialog::RunModal() {
  MSG msg;
  while (!ended_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Keys go to the window they belong to: this one or the flow window on top.
    HWND dialog = windows_->TopOpen();
    if (!dialog) dialog = hwnd();
    if (dialog && IsDialogMessageW(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return exit_code_;
}

}  // namespace orvane
