#pragma once
// What the windows that show a report list are made of, as their layout tables give it.
#include <vector>

#include "ui/logic/main_window_layout.h"

namespace orvane {

struct WindowControl {
  int id;
  PixelRect place;      // client pixels at 96 dots per inch
  const wchar_t* text;  // caption or label text; nullptr for the list
};

struct ListColumn {
  const wchar_t* heading;
  int width;  // pixels at 96 dots per inch; 0: the room the other columns leave
};

}  // namespace orvane
