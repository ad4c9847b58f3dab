/*
 * Measures queue delay on the interface thread. A driver thread posts messages stamped with the
 * performance counter to a message-only window, and the window procedure turns each stamp's age
 * into milliseconds and keeps the longest. Comparing the posted and handled counts shows when the
 * queue has drained.
 */
#include "ui_stall_probe.h"

namespace orvane_bench {
namespace {

constexpr UINT kProbeMessage = WM_APP + 0x3F00;  // outside the product's worker messages
const wchar_t kProbeClass[] = L"OrvaneUiStallProbe";

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

UiStallProbe::UiStallProbe(DWORD period_ms) : period_ms_(period_ms) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // With a counter frequency of 10,000,000 per second, 10,000 ticks make one millisecond.
  ticks_per_ms_ = static_cast<double>(frequency.QuadPart) / 1000.0;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kProbeClass;
  RegisterClassW(&wc);  // a second probe finds the class there
  window_ = CreateWindowExW(0, kProbeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  // Procedure is static, so it finds this probe through the window's user data.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

UiStallProbe::~UiStallProbe() {
  Stop();
  DestroyWindow(window_);
}

void UiStallProbe::Start(const std::atomic<long long>* until) {
  // Stopping first keeps an earlier driver thread from running alongside the new one.
  Stop();
  longest_ms_ = 0;
  handled_ = 0;
  posted_.store(0);
  posting_.store(true);
  driver_ = std::thread([this, until] {
    while (posting_.load() && !(until && until->load() != 0)) {
      posted_.fetch_add(1);
      PostMessageW(window_, kProbeMessage, 0, static_cast<LPARAM>(Now()));
      Sleep(period_ms_);
    }
  });
}

void UiStallProbe::Stop() {
  posting_.store(false);
  if (driver_.joinable()) driver_.join();
}

void UiStallProbe::Handle(LPARAM posted_at) {
  // A message posted at tick 1,000,000 and handled at 1,500,000, with 10,000 ticks per ms, waited
  // 50 ms.
  const double waited = static_cast<double>(Now() - static_cast<LONGLONG>(posted_at)) / ticks_per_ms_;
  if (waited > longest_ms_) longest_ms_ = waited;
  ++handled_;
}

LRESULT CALLBACK UiStallProbe::Procedure(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kProbeMessage) {
    if (auto* probe = reinterpret_cast<UiStallProbe*>(GetWindowLongPtrW(window, GWLP_USERDATA))) probe->Handle(lparam);
    return 0;
  }
  return DefWindowProcW(window, msg, wparam, lparam);
}

}  // namespace orvane_bench
