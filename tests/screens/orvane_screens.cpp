// Screenshots of the windows, taken from the screen (BitBlt of the window's area, which shows
// what the user sees; PrintWindow gives blank pictures under Wine).
//   orvane-screens FOLDER            the main window at first run, then after a scan of the
//                                    planted registry problems: FOLDER\main-*.png
//                                    and the windows of the flow: FOLDER\flow-*.png, and
//                                    the report the results window wrote: FOLDER\report-sample.html
//   orvane-screens --window FILE     the running program's main window, into FILE
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_registry.h"
#include "png_writer.h"
#include "scan/scan_pacing.h"
#include "support/fixtures.h"
#include "support/reg_file.h"
#include "ui/logic/main_window_layout.h"
#include "repair/repair_messages.h"
#include "scan/scan_messages.h"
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
  int Show(HWND, const std::wstring&, const std::wstring&, UINT) override { return IDOK; }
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

  // The report of that list, as the Report button writes it (the question is answered No);
  // the newest page is copied beside the pictures for a browser to render.
  SendMessageW(GetDlgItem(results.hwnd(), results_ids::kReport), BM_CLICK, 0, 0);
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
  repair.Open(results.hwnd(), nullptr);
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
    while (PeekMessageW(&msg, repair.hwnd(), 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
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
  summary.Open(window.hwnd(), 3, nullptr);
  Pump(500);
  failures += Capture(summary.hwnd(), folder + L"\\flow-repair-summary.png", true) ? 0 : 1;
  summary.EndWith(IDOK);
  window.engine().ScanList().Clear();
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

int wmain(int argc, wchar_t** argv) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  ScopedCom com;
  if (argc == 3 && std::wstring(argv[1]) == L"--window") return RunningWindowScreen(argv[2]);
  if (argc == 2) return MainWindowScreens(argv[1]) + FlowScreens(argv[1]);
  fwprintf(stderr, L"usage: orvane-screens FOLDER | --window FILE\n");
  return 2;
}
