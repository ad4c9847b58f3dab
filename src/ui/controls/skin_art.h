#pragma once
// Every picture of the windows, drawn at run time from the palette in skin_palette.h: window
// backgrounds, the one button shape in its four states, the check strip, status pictures,
// severity bars, the details icon, spinner frames and the program icon. Sizes are given by
// the caller (the window's layout, scaled for the screen).
#include <windows.h>

#include <array>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "ui/logic/main_window_layout.h"
#include "ui/logic/problem_status.h"

namespace orvane::skin {

enum ButtonState { kNormal = 0, kPressed = 1, kHover = 2, kDisabled = 3 };
using ButtonImages = std::array<ScopedBitmap, 4>;

// Corners outside the shape are painted in `key` so the parent shows through them.
ButtonImages MakeButtonImages(ButtonArt art, int w, int h, COLORREF key);
// Eight cells of `cell` x `cell` pixels, left to right in the order of CheckBoxLook, on magenta.
ScopedBitmap MakeCheckStrip(int cell);
// The status picture for the problem count (not for Unchanged).
ScopedBitmap MakeStatusPicture(StatusPicture picture, int w, int h);
ScopedBitmap MakeSeverityBar(int level, int w, int h);  // level 1..5
ScopedBitmap MakeDetailsIcon(int size);

struct Heading {
  RECT place;
  const wchar_t* text;
  bool bold;
};
// A window background: white body, the title band, optional tool band, panels with 1-pixel
// borders, and headings written by the program.
ScopedBitmap MakeWindowBackground(int w, int h, int header_h, int toolband_h, const std::vector<RECT>& panels,
                                  const std::vector<Heading>& headings, int dpi);
// A text the program writes into a dialog background ("Arial" at the screen's dots per inch).
struct BackgroundText {
  RECT place;
  const wchar_t* text;
  int points;
  int weight;
  COLORREF colour;
  UINT format;  // DrawText flags
};
// A dialog background: the light header band under a title-blue stripe (the same blue as the
// main window's title band), a white body, panels with 1-pixel borders, and fixed texts.
struct Band {
  RECT place;
  COLORREF fill;  // a solid band, for texts in white
};
ScopedBitmap MakeDialogBackground(int w, int h, int header_h, const std::vector<RECT>& panels,
                                  const std::vector<BackgroundText>& texts, const std::vector<Band>& bands = {});
// Frames of the busy indicator: a row of dots with one running along it.
std::vector<ScopedBitmap> MakeSpinnerFrames(int w, int h, int count);
// Frames of the small busy wheel beside a section being scanned: eight dots in a ring, one of
// them lit, going round; drawn on `back`.
std::vector<ScopedBitmap> MakeSpinnerWheel(int size, COLORREF back);
ScopedIcon MakeProgramIcon(int size);

}  // namespace orvane::skin
