#pragma once
// A text label in its own font and colour, drawn over the parent's background. Alignment
// follows the style (SS_CENTER, SS_RIGHT; SS_CENTERIMAGE: one vertically centred line,
// otherwise word-wrapped; SS_PATHELLIPSIS and SS_ENDELLIPSIS shorten a text too wide).
#include <windows.h>

#include <string>

#include "platform/win32/scoped_win.h"
#include "ui/controls/skin_window.h"

namespace orvane {

class CXColorStatic : public SkinWindow {
 public:
  bool Create(HWND parent, int id, RECT place, const std::wstring& text, DWORD align_style = 0);
  void SetFont(const wchar_t* face, int points, int weight);
  void SetTextColor(COLORREF colour);
  void SetText(const std::wstring& text);
  const std::wstring& text() const { return text_; }
  COLORREF text_colour() const { return colour_; }
  // The text is a path or holds one: lines break after a separator or inside a name too long
  // for a line, never at added blanks (PathLines); the last line that fits ends in "...".
  void BreakAsPath() { as_path_ = true; }
  // Whether the text fits the label (for checks at large scaling).
  bool TextFits();

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  bool AccessibleFactsOf(long child, AccessibleFacts& out) const override;

 private:
  UINT Format() const;
  void DrawPath(HDC dc, const RECT& box) const;

  ScopedFont font_;
  COLORREF colour_ = GetSysColor(COLOR_BTNTEXT);
  std::wstring text_;
  bool as_path_ = false;
};

}  // namespace orvane
