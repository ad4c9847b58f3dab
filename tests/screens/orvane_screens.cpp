// Screenshots of the windows, taken from the screen (BitBlt of the window's area, which shows
// what the user sees; PrintWindow gives blank pictures under Wine).
//   orvane-screens FOLDER            the main window at first run, then after a scan of the
//                                    planted registry problems: FOLDER\main-*.png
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
#include "ui/windows/main_window.h"

namespace {

using namespace orvane;

bool Capture(HWND window, const std::wstring& path) {
  RECT r;
  if (!GetWindowRect(window, &r)) return false;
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
  Pump(120000, nullptr, [](void* w) { return !static_cast<CScanDialog*>(w)->ScanShownHere(); }, &window);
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
  if (argc == 2) return MainWindowScreens(argv[1]);
  fwprintf(stderr, L"usage: orvane-screens FOLDER | --window FILE\n");
  return 2;
}
