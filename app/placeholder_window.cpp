#include "placeholder_window.h"

#include <oleauto.h>

#include <memory>
#include <string>

#include "core/browser_selection.h"
#include "core/default_settings.h"
#include "engine/engine.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_ports.h"
#include "scan/scan_messages.h"

namespace orvane {
namespace {

constexpr int kScanButton = 100;

// Member order matters: members are destroyed in reverse, so the engine, which is given a
// reference to *pacing, goes before the pacing.
struct MainWindowState {
  Win32Ports ports;
  Win32WindowSink sink;
  std::unique_ptr<WindowPacing> pacing;
  std::unique_ptr<CPelluraEngine> engine;
  HWND status = nullptr;
  bool scan_on_start = false;
  bool first_paint_done = false;
  std::wstring progress;
};

// Needs the engine, so it is only called from WM_CREATE onwards. While scanning it shows the last
// progress text; otherwise it shows the found total.
std::wstring StatusText(MainWindowState& s) {
  CPelluraEngine& e = *s.engine;
  std::wstring text = L"Version: " + e.ProductVersion() + L"\r\nRelease date: " + e.ReleaseDate() +
                      L"\r\nLast scan: " + e.LastScanDate() + L"\r\n\r\n";
  if (e.IsScanning()) text += L"Scanning...\r\n" + s.progress;
  else text += e.Counters().TotalFoundText() + L" errors";
  return text;
}

void StartRegistryScan(MainWindowState& s) {
  if (s.engine->IsScanning()) {
    MessageBoxW(nullptr, L"Scan in progress. Please wait.", kMainWindowTitle, MB_OK);
    return;
  }
  SectionFlags flags{};
  // Every registry section, indexes 0 to kRegistrySectionCount - 1, is switched on; there is no
  // partial scan here.
  for (int i = 0; i < kRegistrySectionCount; ++i) flags[i] = true;
  // The browser switches may have changed since the window opened.
  s.engine->SetBrowserSelection(BrowserSelectionFromSettings(s.ports.registry));
  s.engine->StartScan(flags);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Until WM_CREATE stores the pointer, user data is zero, so s is null for earlier messages such
  // as WM_NCCREATE; hence the null checks below.
  auto* s = reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_CREATE: {
      // lpCreateParams is the &state passed to CreateWindowExW in RunPlaceholderMainWindow.
      s = static_cast<MainWindowState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
      s->sink.SetWindow(hwnd);
      Ports ports = s->ports.With(s->sink);
      SetDiscardPorts(ports.files, ports.shell);
      s->pacing = std::make_unique<WindowPacing>(s->ports.clock);
      s->engine = std::make_unique<CPelluraEngine>(ports, *s->pacing);
      // Defaults are written before the browser switches are read from the same registry, so a
      // first start reads the defaults.
      ApplyDefaultSettings(s->ports.registry, s->engine->ScheduledTask().program);
      s->engine->SetBrowserSelection(BrowserSelectionFromSettings(s->ports.registry));
      s->status = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 12, 12, 460, 150, hwnd,
                                  nullptr, nullptr, nullptr);
      CreateWindowExW(0, L"BUTTON", L"Scan", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 12, 170, 100, 28,
                      hwnd, reinterpret_cast<HMENU>(kScanButton), nullptr, nullptr);
      SetWindowTextW(s->status, StatusText(*s).c_str());
      return 0;
    }
    // The start-up scan waits for the first paint so the window is on screen first;
    // first_paint_done keeps it to one start. The break lets DefWindowProcW validate the paint
    // region, or WM_PAINT would keep coming.
    case WM_PAINT:
      if (s && !s->first_paint_done) {
        s->first_paint_done = true;
        if (s->scan_on_start || IsSettingOn(s->ports.registry, kSettingStartScanAtProgramStartup))
          StartRegistryScan(*s);
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wparam) == kScanButton && s) StartRegistryScan(*s);
      return 0;
    case WM_SCAN_PROGRESS_TEXT: {
      // Owning the BSTR here frees it even when s is null.
      ScopedBstr text(reinterpret_cast<BSTR>(wparam));  // the sender handed it over
      if (s && text) s->progress.assign(text.get(), SysStringLen(text.get()));
      if (s) SetWindowTextW(s->status, StatusText(*s).c_str());
      return 0;
    }
    case WM_SCAN_ERROR_FOUND:
    case WM_SCAN_COMPLETE:
    case WM_SCAN_SECTION_BEGIN:
    case WM_SCAN_SECTION_END:
      if (s) SetWindowTextW(s->status, StatusText(*s).c_str());
      return 0;
    case WM_CLOSE:
      // Closing is refused mid-scan because the engine lives in the state that ends with the
      // window's loop.
      if (s && s->engine->IsScanning()) {
        MessageBoxW(hwnd, L"Please wait for the scan to complete.", kMainWindowTitle, MB_OK);
        return 0;
      }
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // Ends the GetMessageW loop below, which returns 0.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

int RunPlaceholderMainWindow(HINSTANCE instance, bool scan_on_start) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"OrvaneMainWindow";
  RegisterClassW(&wc);

  MainWindowState state;
  state.scan_on_start = scan_on_start;
  // Passing &state makes it reachable in WM_CREATE; it stays valid because the loop runs in this
  // frame.
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, kMainWindowTitle, WS_OVERLAPPEDWINDOW,
                              CW_USEDEFAULT, CW_USEDEFAULT, 500, 260, nullptr, nullptr, instance, &state);
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  MSG msg;
  // Stops on WM_QUIT (0) and on failure (-1).
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace orvane
