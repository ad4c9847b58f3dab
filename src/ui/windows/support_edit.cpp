#include "ui/windows/support_edit.h"

namespace orvane {

// Creates a sunken system edit control with an Arial font sized for the given dpi, and reads or
// writes its whole text.
bool SupportEdit::Create(HWND parent, int id, RECT place, DWORD style, int points, int dpi) {
  // One-line fields scroll sideways; the others wrap.
  const DWORD scroll = (style & ES_MULTILINE) ? 0 : ES_AUTOHSCROLL;
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | scroll | style,
                          place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  // The height is negative so that the font is matched by character height. For example, 9 points
  // at 96 dpi gives -MulDiv(9, 96, 72) = -12 pixels.
  font_.reset(CreateFontW(-MulDiv(points, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Arial"));
  // font_ keeps the handle alive for as long as the control uses it.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  // The log and the description may be long: lift the default 32,767-character limit.
  SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
  return true;
}

void SupportEdit::SetText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

std::wstring SupportEdit::Text() const {
  const int length = GetWindowTextLengthW(hwnd_);
  // Holds one extra character for the null that GetWindowTextW writes. The string is then cut to
  // the count it returns, so an empty field gives an empty string.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), length + 1)));
  return text;
}

}  // namespace orvane
