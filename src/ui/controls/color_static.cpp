/*
 * Implements the skinned label: it keeps its own text and font and paints them off screen over the
 * parent's backdrop, translating its SS_* style bits into DrawText flags. With as_path_ set, the
 * text goes through PathLines, which splits it into as many lines as fit the height, and the last
 * line may end in an ellipsis. Text changes update the window text and tell accessibility readers
 * the name changed. A press is passed to the parent as STN_CLICKED.
 */
#include "ui/controls/color_static.h"

#include <algorithm>
#include <string_view>

#include "ui/logic/path_lines.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneLabel";

}  // namespace

bool CXColorStatic::Create(HWND parent, int id, RECT place, const std::wstring& text, DWORD align_style) {
  RegisterClassOnce(kClass, nullptr);
  text_ = text;
  // Arial 8 point until SetFont replaces it.
  font_.reset(MakeFont(L"Arial", 8, FW_NORMAL));
  // Not WS_EX_TRANSPARENT: the label draws the background itself, and a transparent child is
  // painted over by its parent's erase without being repainted.
  // SS_NOPREFIX: the label is text; the dialog manager never takes an "&" in it for an access key.
  return CreateAs(kClass, 0, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX | align_style, text.c_str(),
                  place.left, place.top, place.right - place.left, place.bottom - place.top, parent, id);
}

void CXColorStatic::SetFont(const wchar_t* face, int points, int weight) {
  font_.reset(MakeFont(face, points, weight));
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CXColorStatic::SetTextColor(COLORREF colour) {
  colour_ = colour;
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void CXColorStatic::SetText(const std::wstring& text) {
  text_ = text;
  if (hwnd()) {
    SetWindowTextW(hwnd(), text.c_str());  // for readers of the window text (tests, screen readers)
    InvalidateRect(hwnd(), nullptr, FALSE);
    // Only when a window exists; before Create, only text_ changes.
    NotifyAccessible(EVENT_OBJECT_NAMECHANGE);
  }
}

bool CXColorStatic::AccessibleFactsOf(long child, AccessibleFacts& out) const {
  if (child != CHILDID_SELF) return false;
  out.name = AccessibleNameOr(text_);
  out.role = ROLE_SYSTEM_STATICTEXT;
  out.state = WindowState(hwnd()) | STATE_SYSTEM_READONLY;
  return true;
}

UINT CXColorStatic::Format() const {
  // Example: SS_RIGHT | SS_CENTERIMAGE | SS_ENDELLIPSIS gives DT_NOPREFIX | DT_RIGHT |
  // DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS. Without SS_CENTERIMAGE the text word-wraps
  // instead.
  const DWORD style = GetWindowLongW(hwnd(), GWL_STYLE);
  UINT format = DT_NOPREFIX;
  const DWORD kind = style & SS_TYPEMASK;
  if (kind == SS_CENTER) format |= DT_CENTER;
  else if (kind == SS_RIGHT) format |= DT_RIGHT;
  format |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  const DWORD ellipsis = style & SS_ELLIPSISMASK;
  if (ellipsis == SS_PATHELLIPSIS) format |= DT_PATH_ELLIPSIS;
  else if (ellipsis == SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
  return format;
}

void CXColorStatic::DrawPath(HDC dc, const RECT& box) const {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // At least 1, so the division below never divides by zero.
  const int line_h = std::max(static_cast<int>(tm.tmHeight), 1);
  const int width = box.right - box.left;
  // The line count is box height over line height, but at least 1; e.g. 40 pixels at 13 per line
  // allows 3. The predicate tells PathLines whether a piece fits the width in the selected font.
  const auto lines = PathLines(text_, static_cast<std::size_t>(std::max<long>(1, (box.bottom - box.top) / line_h)),
                               [dc, width](std::wstring_view piece) {
                                 SIZE size{};
                                 GetTextExtentPoint32W(dc, piece.data(), static_cast<int>(piece.size()), &size);
                                 return size.cx <= width;
                               });
  const UINT align = Format() & (DT_CENTER | DT_RIGHT);
  RECT line{box.left, box.top, box.right, box.top + line_h};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only the last line may be cut with an ellipsis.
    const UINT last = i + 1 == lines.size() ? DT_END_ELLIPSIS : 0;
    DrawTextW(dc, lines[i].data(), static_cast<int>(lines[i].size()), &line, DT_SINGLELINE | DT_NOPREFIX | align | last);
    OffsetRect(&line, 0, line_h);
  }
}

// Measures the text as Format lays it out, in the label's font, against the client size. It
// ignores as_path_.
bool CXColorStatic::TextFits() {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  HDC dc = GetDC(hwnd());
  HGDIOBJ old = SelectObject(dc, font_.get());
  RECT need = rc;
  // With DT_CALCRECT nothing is drawn; need grows or shrinks to the text's extent.
  DrawTextW(dc, text_.c_str(), -1, &need, (Format() & ~DT_VCENTER) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(hwnd(), dc);
  return need.right - need.left <= rc.right && need.bottom - need.top <= rc.bottom;
}

LRESULT CXColorStatic::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC target = BeginPaint(hwnd(), &ps);
      RECT rc;
      GetClientRect(hwnd(), &rc);
      ScopedMemoryDc dc(CreateCompatibleDC(target));
      ScopedBitmap surface(CreateCompatibleBitmap(target, rc.right, rc.bottom));
      {
        ScopedSelect surface_sel(dc.get(), surface.get());
        PaintBackdrop(dc.get());
        SetBkMode(dc.get(), TRANSPARENT);
        ::SetTextColor(dc.get(), colour_);
        ScopedSelect font(dc.get(), font_.get());
        RECT text = rc;
        if (as_path_) DrawPath(dc.get(), text);
        else DrawTextW(dc.get(), text_.c_str(), -1, &text, Format());
        BitBlt(target, 0, 0, rc.right, rc.bottom, dc.get(), 0, 0, SRCCOPY);
      }
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      // The parent decides what a press on a label means (a section label toggles its box).
      SendMessageW(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), STN_CLICKED),
                   reinterpret_cast<LPARAM>(hwnd()));
      return 0;
    case WM_NCHITTEST:
      // Every point counts as client, so presses anywhere on the label reach WM_LBUTTONDOWN.
      return HTCLIENT;
  }
  return SkinWindow::Handle(msg, wparam, lparam);
}

}  // namespace orvane
