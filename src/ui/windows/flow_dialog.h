#pragma once
// Base of the windows a scan and repair pass through (progress, results, section, repair,
// summary): a captioned pop-up over its owner that works as a modal dialog without a nested
// message loop. While it is open its owner is disabled; closing it enables the owner again
// and tells whoever opened it, so the flow goes on from the owner's own message loop and the
// main window keeps serving its tray icon meanwhile. The close box, Alt+F4 and Escape all
// arrive at OnCloseRequest (Escape through OnEscape). The control of the owner that had the
// focus when the window opened has it again when the window closes.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/bitmap_dialog.h"
#include "ui/controls/color_static.h"
#include "ui/logic/main_window_layout.h"
#include "ui/windows/user_prompts.h"

namespace orvane {

class CFlowDialog : public CBitmapDialog {
 public:
  using Closed = std::function<void(int result)>;

  // Creates the window (outer size w x h at 96 dots per inch) at the given place of the full
  // screen, disables the owner and shows it. `closed` runs after the window is gone; it may
  // open the next window but must not destroy this object.
  bool Open(HWND owner, const wchar_t* caption, int w, int h, int place_h, Closed closed);
  bool IsOpen() const { return hwnd() != nullptr; }
  // Ends the window with a result (IDOK, IDCANCEL).
  void EndWith(int result);
  // Where the window's messages go (tests record them); message boxes unless set.
  void SetPrompts(UserPrompts* prompts) { prompts_ = prompts; }

 protected:
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;
  // Builds the controls; called once the window exists.
  virtual void Build() = 0;
  virtual void OnCommand(int id) = 0;
  // Close box, Alt+F4, Escape: IDCANCEL unless the window says otherwise.
  virtual void OnCloseRequest() { EndWith(IDCANCEL); }
  // Escape alone, where it must differ from the close box; the close request unless overridden.
  virtual void OnEscape() { OnCloseRequest(); }
  // The window is about to go (after EndWith): stop what it started.
  virtual void OnEnding() {}

  int Prompt(const std::wstring& text, UINT flags = MB_OK, const wchar_t* caption = L"Orvane");
  RECT Place(const PixelRect& r) const;
  int Px(int pixels) const;
  CBitmapButtonEx& AddButton(int id, const PixelRect& place, const wchar_t* caption);
  CXColorStatic& AddLabel(int id, const PixelRect& place, const std::wstring& text, const wchar_t* face, int points,
                          int weight, COLORREF colour, DWORD align = SS_CENTERIMAGE);
  // The picture behind the controls: header band with the title stripe, white body, panels.
  struct Text {
    PixelRect place;
    const wchar_t* text;
    int points;
    int weight;
    COLORREF colour;
    UINT format;  // DrawText flags
  };
  // Bands are solid, in the given colour, for white texts over them.
  void SetBackground(int header_h, const std::vector<PixelRect>& panels, const std::vector<Text>& texts,
                     const std::vector<std::pair<PixelRect, COLORREF>>& bands = {});
  int dpi() const { return dpi_; }

 private:
  HWND owner_ = nullptr;
  HWND opener_ = nullptr;  // the owner's control that had the focus when this window opened
  Closed closed_;
  UserPrompts* prompts_ = nullptr;
  MessageBoxPrompts message_boxes_;
  int dpi_ = 96;
  std::vector<std::unique_ptr<CBitmapButtonEx>> buttons_;
  std::vector<std::unique_ptr<CXColorStatic>> labels_;
};


}  // namespace orvane
