// Screenshots of the windows, taken from the screen (BitBlt of the window's area, which shows
// what the user sees; PrintWindow gives blank pictures under Wine).
//   orvane-screens FOLDER            the main window at first run, then after a scan of the
//                                    planted registry problems: FOLDER\main-*.png
//                                    and the windows of the flow: FOLDER\flow-*.png,
//                                    the tool windows: FOLDER\tools-*.png, the settings and
//                                    cleaner windows: FOLDER\settings.png, FOLDER\cleaner.png,
//                                    and the report
//                                    the results window wrote: FOLDER\report-sample.html
//   orvane-screens --scaled FOLDER   the main and results windows at the session's dots per
//                                    inch: FOLDER\dpiN-*.png
//   orvane-screens --window FILE     the running program's main window, into FILE
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "base/utf16.h"
#include "core/registry_access.h"
#include "core/settings.h"
#include "platform/memory/test_clock.h"
#include "platform/win32/win32_ports.h"
#include "repair/backup_store.h"
#include "repair/restore.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_registry.h"
#include "png_writer.h"
#include "scan/scan_pacing.h"
#include "support/fixtures.h"
#include "support/reg_file.h"
#include "ui/logic/cleaner_choice.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/settings_form.h"
#include "ui/logic/worker_messages.h"
#include "core/cookie_keep_list.h"
#include "ui/windows/cookie_keep_window.h"
#include "ui/windows/main_window.h"

namespace {

using namespace orvane;

// The window's area on the screen; with `client_only` its client area (a bare X display
// draws no frames or captions, so the frame's area would show what lies behind it).
bool Capture(HWND window, const std::wstring& path, bool client_only = false) {
  RECT r;
  if (client_only) {
    if (!GetClientRect(window, &r)) return false;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  } else if (!GetWindowRect(window, &r)) {
    return false;
  }
  const int w = r.right - r.left, h = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  ScopedBitmap dib(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ScopedMemoryDc dc(CreateCompatibleDC(screen));
  {
    ScopedSelect sel(dc.get(), dib.get());
    BitBlt(dc.get(), 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  }
  ReleaseDC(nullptr, screen);
  GdiFlush();
  const int stride = (w * 3 + 3) & ~3;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto* p = static_cast<const std::uint8_t*>(bits) + y * stride + x * 3;
      std::uint8_t* q = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  return orvane_test::WritePng(path, w, h, rgb);
}

void Pump(int ms, HWND dialog = nullptr, bool (*done)(void*) = nullptr, void* arg = nullptr) {
  const DWORD start = GetTickCount();
  while (static_cast<int>(GetTickCount() - start) < ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done && done(arg)) return;
    Sleep(20);
  }
}

class SilentPrompts : public UserPrompts {
 public:
  int Show(HWND, const std::wstring&, const std::wstring&, UINT flags) override {
    return (flags & MB_TYPEMASK) == MB_YESNO ? yes_no : IDOK;
  }
  int yes_no = IDNO;  // the answer to a Yes/No question
};

int MainWindowScreens(const std::wstring& folder) {
  Win32Registry registry;
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  NoPacing pacing;
  SilentPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  // The pointer out of the way, so that no tooltip covers the window.
  SetCursorPos(0, 0);
  CScanDialog window(options);
  if (!window.Create()) return 1;
  SetForegroundWindow(window.hwnd());
  Pump(800);
  int failures = Capture(window.hwnd(), folder + L"\\main-first-run.png") ? 0 : 1;

  orvane_test::RegistrySeeder seeder(registry);
  seeder.Apply("registry_sections.reg");
  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kScan), BM_CLICK, 0, 0);
  Pump(120000, nullptr, [](void* w) { return static_cast<CScanDialog*>(w)->Results().IsOpen(); }, &window);
  // Closed without repairing: the main window counts the problems it keeps.
  SendMessageW(window.Results().hwnd(), WM_CLOSE, 0, 0);
  Pump(60000, nullptr, [](void* w) { return !static_cast<CScanDialog*>(w)->Results().IsOpen(); }, &window);
  // The pointer over Scan Now and the focus on a section box show those two looks too.
  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kScan), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SetFocus(GetDlgItem(window.hwnd(), SectionCheckBoxId(2)));
  SendMessageW(GetDlgItem(window.hwnd(), SectionCheckBoxId(5)), BM_SETCHECK, BST_UNCHECKED, 0);
  Pump(500);
  failures += Capture(window.hwnd(), folder + L"\\main-with-problems.png") ? 0 : 1;
  seeder.Undo();
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

// Holds a scan at its fourth section end, so that the progress window shows a scan under way.
class HoldingPacing : public ScanPacing {
 public:
  HoldingPacing() : gate_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~HoldingPacing() override { CloseHandle(gate_); }
  void AtSectionEnd() override {
    if (++ends_ == 4) {
      held_ = true;
      WaitForSingleObject(gate_, 120000);
    }
  }
  void AtProgressReport() override {}
  void Release() { SetEvent(gate_); }
  bool Held() const { return held_; }

 private:
  HANDLE gate_;
  std::atomic<int> ends_{0};
  std::atomic<bool> held_{false};
};

// A results list as a long-used machine gives: every registry section, counts that reach
// every severity level, long paths.
void PlantLongList(CPelluraEngine& engine) {
  const int counts[kRegistrySectionCount] = {12, 37, 4, 66, 9, 95, 140, 210, 2, 18, 1, 7, 52};
  const wchar_t* folders[] = {L"C:\\Program Files\\Contoso Media Suite\\Plug-ins\\Visualisers",
                              L"C:\\Program Files (x86)\\Old Games\\Space & Time\\bin",
                              L"C:\\Users\\Public\\Documents\\Shared Tools\\Legacy"};
  engine.ScanList().Clear();
  engine.Counters().Reset();
  for (int s = 0; s < kRegistrySectionCount; ++s) {
    for (int i = 0; i < counts[s]; ++i) {
      CError e;
      const bool registry = s != 11;
      e.ErrorType = registry ? 1 : 0;
      e.Section = s;
      e.FilePath = std::wstring(folders[i % 3]) + L"\\component" + std::to_wstring(i) + L".dll";
      e.ErrorTitle = registry ? L"Invalid file reference" : L"Broken shortcut";
      e.Reason = L"HKEY_LOCAL_MACHINE\\Software\\Contoso\\Components\\Entry" + std::to_wstring(i) +
                 L" refers to the missing file " + e.FilePath;
      engine.ScanList().Add(e);
      engine.Counters()[s].Found.fetch_add(1);
    }
  }
  engine.ScanKind = 0;
}

// Copies the newest report of the report folder to `to`.
bool CopyNewestReport(CPelluraEngine& engine, const std::wstring& to) {
  const std::wstring folder = engine.ports().shell->SpecialFolder(kCsidlCommonAppData) + L"\\Orvane";
  std::wstring newest;
  engine.ports().files->Find(folder + L"\\orvn_*.html", [&](const FindEntry& e) {
    if (e.name > newest) newest = e.name;
    return true;
  });
  return !newest.empty() && CopyFileW((folder + L"\\" + newest).c_str(), to.c_str(), FALSE);
}

int FlowScreens(const std::wstring& folder) {
  Win32Registry registry;
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  HoldingPacing pacing;
  SilentPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  SetCursorPos(0, 0);
  CScanDialog window(options);
  if (!window.Create()) return 1;
  Pump(500);
  int failures = 0;

  // A scan under way: held at its fourth section end, with what it found so far.
  orvane_test::RegistrySeeder seeder(registry);
  seeder.Apply("registry_sections.reg");
  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kScan), BM_CLICK, 0, 0);
  Pump(120000, nullptr, [](void* p) { return static_cast<HoldingPacing*>(p)->Held(); }, &pacing);
  BSTR item = SysAllocString(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\orvanegone.exe");
  window.ScanProgress().OnScanMessage(WM_SCAN_PROGRESS_TEXT, reinterpret_cast<WPARAM>(item), 0);
  window.ScanProgress().OnScanMessage(WM_SCAN_SECTION_BEGIN, 4, 0);
  Pump(700);
  failures += Capture(window.ScanProgress().hwnd(), folder + L"\\flow-scan-progress.png", true) ? 0 : 1;
  pacing.Release();
  Pump(120000, nullptr, [](void* w) { return static_cast<CScanDialog*>(w)->Results().IsOpen(); }, &window);
  SendMessageW(window.Results().hwnd(), WM_CLOSE, 0, 0);
  Pump(60000, nullptr, [](void* w) { return !static_cast<CScanDialog*>(w)->Results().IsOpen(); }, &window);
  seeder.Undo();

  // The results of a long list, one section unchecked, the pointer on a details icon.
  PlantLongList(window.engine());
  CScanResultsDialog& results = window.Results();
  results.Open(window.hwnd(), nullptr);
  results.List().ToggleRow(2);
  const int dpi = ScreenDpi();
  SendMessageW(results.List().hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(Scaled(205, dpi), Scaled(35 + 15, dpi)));
  Pump(500);
  failures += Capture(results.hwnd(), folder + L"\\flow-results.png", true) ? 0 : 1;
  SendMessageW(results.List().hwnd(), WM_MOUSELEAVE, 0, 0);
  // The keyboard on the list: its current row, two rows down, with the focus frame.
  SetFocus(results.List().hwnd());
  SendMessageW(results.List().hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(results.List().hwnd(), WM_KEYDOWN, VK_DOWN, 0);
  Pump(300);
  failures += Capture(results.hwnd(), folder + L"\\flow-results-keyboard.png", true) ? 0 : 1;

  // The report of that list, as the Report button writes it (the question is answered No);
  // the newest page is copied beside the pictures for a browser to render.
  SendMessageW(GetDlgItem(results.hwnd(), results_ids::kReport), BM_CLICK, 0, 0);
  for (int waited = 0; results.Busy() && waited < 10000; waited += 50) Pump(50);  // written on a worker
  if (!CopyNewestReport(window.engine(), folder + L"\\report-sample.html")) ++failures;

  // The section window of the longest section, scrolled a little, two problems unchecked.
  results.List().OpenSection(7);
  CSectionResultDialog& section = results.SectionWindow();
  HWND list = section.List().hwnd();
  Pump(500);
  failures += Capture(section.hwnd(), folder + L"\\flow-section-top.png", true) ? 0 : 1;
  SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, Scaled(60 + 10, dpi)));
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, Scaled(10, dpi)));
  Pump(500);
  failures += Capture(section.hwnd(), folder + L"\\flow-section.png", true) ? 0 : 1;
  SendMessageW(GetDlgItem(section.hwnd(), section_ids::kCancel), BM_CLICK, 0, 0);

  // The repair under way. The window repairs an empty list here, and its own messages wait
  // in the main window's queue while the window, painted with messages of our own, is taken.
  window.engine().ScanList().Clear();
  CRepairErrorsDialog& repair = window.RepairProgress();
  repair.Open(results.hwnd(), {}, nullptr);
  repair.OnRepairMessage(WM_REPAIR_BEGIN, 653, 0);
  repair.OnRepairMessage(WM_REPAIR_PROGRESS, 240, 0);
  repair.OnRepairMessage(
      WM_REPAIR_ITEM_TEXT,
      reinterpret_cast<WPARAM>(SysAllocString(
          L"HKEY_LOCAL_MACHINE\\Software\\Contoso\\Components\\Entry240\\C:\\Program Files (x86)\\Old Games\\Space & Time\\bin\\component240.dll")),
      0);
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 700) {
    MSG msg;
    // Not the window's own timer: it would find the empty run's end in the progress state.
    while (PeekMessageW(&msg, repair.hwnd(), 0, 0, PM_REMOVE))
      if (msg.message != WM_TIMER || msg.hwnd != repair.hwnd()) DispatchMessageW(&msg);
    Sleep(20);
  }
  failures += Capture(repair.hwnd(), folder + L"\\flow-repair-progress.png", true) ? 0 : 1;
  Pump(3000, nullptr, [](void* r) { return !static_cast<CRepairErrorsDialog*>(r)->IsOpen(); }, &repair);

  // The summary as a repair leaves it: some sections unchecked, a few problems kept back.
  SectionCounters& counters = window.engine().Counters();
  for (int s = 0; s < kRegistrySectionCount; ++s) {
    const int found = counters[s].Found.load();
    const int ignored = s == 2 ? found : s == 7 ? 3 : 0;
    counters[s].Ignored.store(ignored);
    counters[s].Repaired.store(found - ignored);
  }
  results.EndWith(IDCANCEL);
  CResultStatus& summary = window.Summary();
  // Its note at its longest: a stop far into a large run, with a few failures.
  RepairOutcome stopped;
  stopped.stopped = true;
  stopped.handled = 650;
  stopped.repaired = 647;
  stopped.not_repaired.resize(3);
  stopped.unreached = 29350;
  summary.Open(window.hwnd(), stopped, nullptr);
  Pump(500);
  failures += Capture(summary.hwnd(), folder + L"\\flow-repair-summary.png", true) ? 0 : 1;
  summary.EndWith(IDOK);

  // Last Results over problems of both kinds, every section counted: all 22 rows at full height.
  for (int s = 0; s < kSectionCount; ++s) {
    counters[s].Found.store(10 + s);
    counters[s].Repaired.store(s % 3 ? 10 + s : 0);
    counters[s].Ignored.store(s % 3 ? 0 : 10 + s);
  }
  const std::uint8_t kind = window.engine().ScanKind;
  window.engine().ScanKind = 2;
  summary.Open(window.hwnd(), RepairOutcome{}, nullptr);
  Pump(500);
  failures += Capture(summary.hwnd(), folder + L"\\flow-repair-summary-all-sections.png", true) ? 0 : 1;
  summary.EndWith(IDOK);
  window.engine().ScanKind = kind;

  // The download of a new version under way: 2000 KB of 4500 KB after 20 seconds.
  CDownloadDialog& download = window.Download();
  download.Open(window.hwnd(), nullptr);
  download.OnDownloadMessage(WM_DOWNLOAD_BEGIN, 4500 * 1024, 1000);
  download.OnDownloadMessage(WM_DOWNLOAD_PROGRESS, 2000 * 1024, 21000);
  Pump(500);
  failures += Capture(download.hwnd(), folder + L"\\flow-download.png", true) ? 0 : 1;
  download.EndWith(IDCANCEL);
  window.engine().ScanList().Clear();
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

// The restore window with sets of every kind, one of them chosen, and the startup manager
// over the Run keys with a few planted entries.
int ToolScreens(const std::wstring& folder) {
  Win32Ports ports;
  DeleteKeyTree(ports.registry, kHkeyLocalMachine, L"Software\\Orvane");
  DeleteFolderTree(ports.files, BackupRoot(ports.files));
  TestClock clock;  // names the sets; the list shows the index files' creation times
  // Runs of each maker, one of them with two sets (a single row), and one set of an earlier version.
  struct Run {
    BackupMaker maker;
    std::vector<const wchar_t*> kinds;
  };
  const Run runs[] = {{BackupMaker::Repair, {L"Registry", L"Shortcut"}},
                      {BackupMaker::Repair, {L"Junk", L"Internet"}},
                      {BackupMaker::StartupManager, {L"Registry"}},
                      {BackupMaker::CustomSolution, {L"Junk", L"Registry"}},
                      {BackupMaker::Repair, {L"Registry", L"Junk"}}};
  const std::vector<std::uint8_t> record =
      EncodeUtf16le(L"2::HKEY_CURRENT_USER::REG_SZ::Software\\OrvaneShot::ValueName=::::;;\r\n");
  for (const Run& run : runs) {
    clock.seconds -= 86400 + 3 * 3600;
    BackupRun backup_run(run.maker);
    for (const wchar_t* kind : run.kinds)
      ports.files.AppendFile(OpenBackupSet(ports.files, clock, backup_run, kind).index_path, record);
  }
  ports.files.WriteFile(BackupRoot(ports.files) + L"\\20130521_1432_Registry.dat", record);
  SilentPrompts prompts;
  NoPacing pacing;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  SetCursorPos(0, 0);
  CScanDialog window(options);
  if (!window.Create()) return 1;
  Pump(500);
  int failures = 0;

  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kRestore), BM_CLICK, 0, 0);
  CRestoreBackupsDialog& restore = window.Restore();
  Pump(3000, nullptr, [](void* r) { return static_cast<CRestoreBackupsDialog*>(r)->List().RowCount() >= 6; }, &restore);
  restore.List().Select(2);
  Pump(500);
  failures += Capture(restore.hwnd(), folder + L"\\tools-restore.png", true) ? 0 : 1;
  restore.EndWith(IDCANCEL);

  // A restore long enough to show its progress: one run of many files.
  {
    const std::wstring target = BackupRoot(ports.files) + L"\\..\\restored-shot";
    clock.seconds += 10 * 86400;
    BackupRun big(BackupMaker::Repair);
    const BackupSet junk = OpenBackupSet(ports.files, clock, big, L"Junk");
    std::wstring records;
    for (int i = 1; i <= 3000; ++i) {
      const std::wstring copy = CopyPathOf(junk.copy_folder, i);
      if (i > kCopiesPerFolder && i % kCopiesPerFolder == 1) ports.files.CreateFolder(copy.substr(0, copy.rfind(L'\\')));
      ports.files.WriteFile(copy, {'x'});
      records += L"0::" + target + L"\\f" + std::to_wstring(i) + L".tmp::" + copy + L"::r::;;\r\n";
    }
    ports.files.AppendFile(junk.index_path, EncodeUtf16le(records));
    SendMessageW(GetDlgItem(window.hwnd(), main_ids::kRestore), BM_CLICK, 0, 0);
    Pump(3000, nullptr, [](void* r) { return static_cast<CRestoreBackupsDialog*>(r)->List().RowCount() >= 7; }, &restore);
    for (int i = 0; i < restore.List().RowCount(); ++i)
      if (restore.Rows().Rows()[static_cast<std::size_t>(i)].path == junk.index_path) restore.List().Select(i);
    prompts.yes_no = IDYES;
    SendMessageW(GetDlgItem(restore.hwnd(), restore_ids::kRestore), BM_CLICK, 0, 0);
    prompts.yes_no = IDNO;
    Pump(5000, nullptr, [](void* r) { return static_cast<CRestoreBackupsDialog*>(r)->ShowsProgress(); }, &restore);
    Pump(300);
    failures += Capture(restore.hwnd(), folder + L"\\tools-restore-progress.png", true) ? 0 : 1;
    Pump(120000, nullptr, [](void* r) { return !static_cast<CRestoreBackupsDialog*>(r)->Restoring(); }, &restore);
    restore.EndWith(IDCANCEL);
    DeleteFolderTree(ports.files, target);
  }
  DeleteFolderTree(ports.files, BackupRoot(ports.files));

  orvane_test::RegistrySeeder seeder(ports.registry);
  seeder.Apply("startup_run.reg");
  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kStartup), BM_CLICK, 0, 0);
  CManageStartupDialog& startup = window.Startup();
  startup.List().Select(0);
  Pump(500);
  failures += Capture(startup.hwnd(), folder + L"\\tools-startup.png", true) ? 0 : 1;
  startup.EndWith(IDCANCEL);
  seeder.Undo();
  DeleteKeyTree(ports.registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

// The main window showing ignored problems and the results of a long list, at whatever dots per
// inch the session runs: FOLDER\dpiN-main.png and FOLDER\dpiN-results.png.
int ScaledScreens(const std::wstring& folder) {
  Win32Registry registry;
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  SetSetting(registry, kSettingIgnoredErrorsCount, L"653");
  NoPacing pacing;
  SilentPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  CScanDialog window(options);
  if (!window.Create()) return 1;
  SetForegroundWindow(window.hwnd());
  // The pointer in the screen's far corner, away from every tool that has a tooltip.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  Pump(800);
  const std::wstring prefix = folder + L"\\dpi" + std::to_wstring(ScreenDpi());
  int failures = Capture(window.hwnd(), prefix + L"-main.png") ? 0 : 1;

  // The pointer on a section's name: its tooltip, wrapped at this scale.
  RECT label;
  GetWindowRect(GetDlgItem(window.hwnd(), 1200 + 4), &label);
  SetCursorPos(label.left + 10, (label.top + label.bottom) / 2);
  Pump(1500);
  failures += Capture(window.hwnd(), prefix + L"-tooltip.png") ? 0 : 1;
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);

  PlantLongList(window.engine());
  CScanResultsDialog& results = window.Results();
  results.Open(window.hwnd(), nullptr);
  results.List().ToggleRow(2);
  Pump(500);
  failures += Capture(results.hwnd(), prefix + L"-results.png", true) ? 0 : 1;
  results.EndWith(IDCANCEL);
  window.engine().ScanList().Clear();
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

// The support windows: the clean-scan note, the send-log window filled in, and the custom
// solution as it arrives and with its changes listed for confirmation.
// Takes connections on 127.0.0.1 and never answers them.
class SilentService {
 public:
  SilentService() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(socket_, 4);
    int size = sizeof address;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentService() { closesocket(socket_); }
  unsigned port() const { return port_; }

 private:
  SOCKET socket_ = INVALID_SOCKET;
  unsigned port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
unsigned ClosedPort() {
  SilentService once;
  return once.port();
}

int SupportScreens(const std::wstring& folder) {
  Win32Registry registry;
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  NoPacing pacing;
  SilentPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  SetCursorPos(0, 0);
  CScanDialog window(options);
  if (!window.Create()) return 1;
  Pump(500);
  int failures = 0;

  CNoErrorDialog& none = window.NoErrors();
  none.Open(window.hwnd(), nullptr);
  Pump(400);
  failures += Capture(none.hwnd(), folder + L"\\support-no-errors.png", true) ? 0 : 1;
  none.EndWith(IDCANCEL);

  CSendLogDialog& send = window.SendLog();
  send.Open(window.hwnd(), nullptr);
  SetDlgItemTextW(send.hwnd(), send_log_ids::kName, L"Ann Example");
  SetDlgItemTextW(send.hwnd(), send_log_ids::kEmail, L"ann@example.com");
  SetDlgItemTextW(send.hwnd(), send_log_ids::kDescription,
                  L"Since last week the browser opens a toolbar I never installed, and the PC is slow at start.");
  Pump(500);
  failures += Capture(send.hwnd(), folder + L"\\support-send-log.png", true) ? 0 : 1;
  // A service that takes the connection and says nothing: the window while it sends.
  SilentService silent;
  SetSetting(registry, kSettingSupportHost, L"127.0.0.1");
  SetSetting(registry, kSettingSupportPort, std::to_wstring(silent.port()));
  SendMessageW(GetDlgItem(send.hwnd(), send_log_ids::kSend), BM_CLICK, 0, 0);
  Pump(900);
  failures += Capture(send.hwnd(), folder + L"\\support-send-log-sending.png", true) ? 0 : 1;
  send.EndWith(IDCANCEL);
  CCustomSolnDialog& asking = window.CustomSolution();
  asking.Open(window.hwnd(), nullptr);
  Pump(500);
  failures += Capture(asking.hwnd(), folder + L"\\support-solution-asking.png", true) ? 0 : 1;
  asking.EndWith(IDCANCEL);
  // A service that is gone: the question fails at once and the window says so.
  SetSetting(registry, kSettingSupportPort, std::to_wstring(ClosedPort()));
  asking.Open(window.hwnd(), nullptr);
  for (int i = 0; i < 100 && asking.IsAsking(); ++i) Pump(100);
  Pump(300);
  failures += Capture(asking.hwnd(), folder + L"\\support-solution-unreachable.png", true) ? 0 : 1;
  asking.EndWith(IDCANCEL);

  // A solution naming things that exist here, so that its review lists them: in the user's
  // own profile, the one place besides plain folders where a solution may delete.
  wchar_t profile[MAX_PATH] = {};
  GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
  const std::wstring junk = std::wstring(profile) + L"\\ToolbarDemo";
  CreateDirectoryW(junk.c_str(), nullptr);
  for (const wchar_t* name : {L"\\updater.ini", L"\\helper.dll"}) {
    HANDLE f = CreateFileW((junk + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }
  WriteRegistryString(registry, kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                      L"ToolbarDemo", junk + L"\\updater.exe");
  StatusResult status;
  status.call_ok = status.available = true;
  status.comments = L"Hello Ann,\r\n\r\nThe toolbar comes from an add-on that starts with Windows. The solution "
                    L"removes its start-up entry and its files. Please close your browser before you run it.";
  status.commands = L"2%" + junk + L"\\updater.ini;5%" + junk + L"\\helper.dll;"
                    L"4%HKEY_CURRENT_USER:Software\\Microsoft\\Windows\\CurrentVersion\\Run:ToolbarDemo;3%" + junk;
  CCustomSolnDialog& solution = window.CustomSolution();
  solution.OpenWithStatus(window.hwnd(), status, nullptr);
  Pump(500);
  failures += Capture(solution.hwnd(), folder + L"\\support-solution-ready.png", true) ? 0 : 1;
  SendMessageW(GetDlgItem(solution.hwnd(), solution_ids::kRun), BM_CLICK, 0, 0);
  Pump(500);
  failures += Capture(solution.hwnd(), folder + L"\\support-solution-review.png", true) ? 0 : 1;
  solution.EndWith(IDCANCEL);
  DeleteRegistryValue(registry, kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"ToolbarDemo");
  DeleteFileW((junk + L"\\updater.ini").c_str());
  DeleteFileW((junk + L"\\helper.dll").c_str());
  RemoveDirectoryW(junk.c_str());
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

// The uninstall manager over a long list: sixty planted programs of the current user besides
// what the machine has, one of them selected.
int UninstallScreens(const std::wstring& folder) {
  Win32Registry registry;
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  const std::wstring uninstall = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  const wchar_t* products[] = {L"Photo Studio", L"Media Player Plus", L"Office Tools", L"Archive Manager",
                               L"PDF Reader", L"Backup Assistant", L"Code Editor", L"Disk Analyzer",
                               L"Font Manager", L"Game Launcher", L"Image Viewer", L"Music Organizer"};
  const wchar_t* makers[] = {L"Contoso Ltd.", L"Fabrikam, Inc.", L"Northwind Traders", L"Tailspin Software",
                             L"Wide World Importers"};
  orvane::RegFile planted;
  for (int i = 0; i < 60; ++i) {
    orvane::RegFileKey key;
    key.root = kHkeyCurrentUser;
    key.path = uninstall + L"OrvaneScreens" + std::to_wstring(i);
    const std::wstring name = std::wstring(products[i % 12]) + L" " + std::to_wstring(2015 + i / 12) + L"." +
                              std::to_wstring(i % 7);
    const std::wstring command = L"C:\\Program Files\\" + std::wstring(products[i % 12]) + L"\\uninstall.exe /S";
    key.values.push_back({L"DisplayName", false, kRegSz, EncodeUtf16le(name, true)});
    key.values.push_back({L"Publisher", false, kRegSz, EncodeUtf16le(makers[i % 5], true)});
    key.values.push_back({L"UninstallString", false, kRegSz, EncodeUtf16le(command, true)});
    if (i % 4 != 3) {
      const std::uint32_t kb = 1024u * static_cast<std::uint32_t>((i * 37) % 900 + 3) + 512u * (i % 2);
      std::vector<std::uint8_t> dword = {static_cast<std::uint8_t>(kb), static_cast<std::uint8_t>(kb >> 8),
                                         static_cast<std::uint8_t>(kb >> 16), static_cast<std::uint8_t>(kb >> 24)};
      key.values.push_back({L"EstimatedSize", false, kRegDword, dword});
    }
    planted.keys.push_back(key);
  }
  orvane::ApplyRegFile(registry, planted);

  NoPacing pacing;
  SilentPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  SetCursorPos(0, 0);
  int failures = 0;
  {
    CScanDialog window(options);
    if (!window.Create()) return 1;
    Pump(500);
    SendMessageW(GetDlgItem(window.hwnd(), main_ids::kUninstall), BM_CLICK, 0, 0);
    CManageUninstallDialog& manager = window.Uninstall();
    if (manager.IsOpen()) {
      manager.List().Select(4);
      Pump(700);
      failures += Capture(manager.hwnd(), folder + L"\\tools-uninstall.png", true) ? 0 : 1;
      manager.EndWith(IDCANCEL);
    } else {
      failures += 1;
    }
  }
  for (const orvane::RegFileKey& key : planted.keys) DeleteKeyTree(registry, key.root, key.path);
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

// The cookies-to-keep window with a few hosts, one selected, and the line a bad entry gives.
int CookieKeepScreen(const std::wstring& folder) {
  Win32Registry registry;
  WriteCookieKeepList(registry, {L"mail.example.com", L"example.org", L"intranet.example.net"});
  Ports ports;
  ports.registry = &registry;
  const ScheduledTaskDescription task;
  SettingsUseCase settings(ports, task);
  CCookieKeepWindow window(settings);
  if (!window.Open(nullptr, nullptr)) return 1;
  SetWindowTextW(GetDlgItem(window.hwnd(), cookie_keep_ids::kHost), L"not a host");
  SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(cookie_keep_ids::kAdd, BN_CLICKED), 0);
  HWND list = GetDlgItem(window.hwnd(), cookie_keep_ids::kList);
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  SendMessageW(window.hwnd(), WM_COMMAND, MAKEWPARAM(cookie_keep_ids::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  SetWindowTextW(GetDlgItem(window.hwnd(), cookie_keep_ids::kHost), L"shop.example.com");
  Pump(500);
  const int failures = Capture(window.hwnd(), folder + L"\\flow-cookie-keep.png", true) ? 0 : 1;
  window.EndWith(IDCANCEL);
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

int RunningWindowScreen(const std::wstring& file) {
  SetCursorPos(0, 0);  // no tooltip over the picture
  for (int i = 0; i < 300; ++i) {
    HWND window = FindWindowW(L"OrvaneMainWindow", nullptr);
    if (window && IsWindowVisible(window)) {
      Sleep(1500);  // let it finish painting
      return Capture(window, file) ? 0 : 1;
    }
    Sleep(100);
  }
  return 2;
}

}  // namespace

// The settings window with a weekly schedule chosen (not saved), and the cleaner window with
// one section left out.
int SettingsScreens(const std::wstring& folder) {
  Win32Registry registry;
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  NoPacing pacing;
  SilentPrompts prompts;
  MainWindowOptions options;
  options.pacing = &pacing;
  options.prompts = &prompts;
  options.connected = [] { return false; };
  options.tray_icon = false;
  SetCursorPos(0, 0);
  CScanDialog window(options);
  if (!window.Create()) return 1;
  Pump(300);

  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kSettings), BM_CLICK, 0, 0);
  CSettingsDialog& settings = window.Settings();
  if (!settings.IsOpen()) return 1;
  HWND list = GetDlgItem(settings.hwnd(), settings_ids::kScheduleKind);
  SendMessageW(list, CB_SETCURSEL, kScheduleWeekly, 0);
  SendMessageW(settings.hwnd(), WM_COMMAND, MAKEWPARAM(settings_ids::kScheduleKind, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  for (int i : {0, 2, 4}) SendMessageW(GetDlgItem(settings.hwnd(), kWeekdayBoxes[i].box.box_id), BM_CLICK, 0, 0);
  Pump(500);
  int failures = Capture(settings.hwnd(), folder + L"\\settings.png", true) ? 0 : 1;
  SendMessageW(settings.hwnd(), WM_CLOSE, 0, 0);

  SendMessageW(GetDlgItem(window.hwnd(), main_ids::kCleaner), BM_CLICK, 0, 0);
  CAdvancedScan& cleaner = window.Cleaner();
  if (!cleaner.IsOpen()) return failures + 1;
  SendMessageW(GetDlgItem(cleaner.hwnd(), kCleanerSectionBoxTable[3].box_id), BM_CLICK, 0, 0);
  Pump(500);
  failures += Capture(cleaner.hwnd(), folder + L"\\cleaner.png", true) ? 0 : 1;
  SendMessageW(cleaner.hwnd(), WM_CLOSE, 0, 0);
  DeleteKeyTree(registry, kHkeyLocalMachine, L"Software\\Orvane");
  return failures;
}

int wmain(int argc, wchar_t** argv) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  ScopedCom com;
  if (argc == 3 && std::wstring(argv[1]) == L"--window") return RunningWindowScreen(argv[2]);
  if (argc == 3 && std::wstring(argv[1]) == L"--scaled") return ScaledScreens(argv[2]);
  if (argc == 2)
    return MainWindowScreens(argv[1]) + FlowScreens(argv[1]) + ToolScreens(argv[1]) + SupportScreens(argv[1]) +
           UninstallScreens(argv[1]) + CookieKeepScreen(argv[1]) +
           SettingsScreens(argv[1]);
  fwprintf(stderr, L"usage: orvane-screens FOLDER | --scaled FOLDER | --window FILE\n");
  return 2;
}
