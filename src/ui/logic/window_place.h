#pragma once
// A control's place in its window's client area, in pixels.
namespace orvane {

struct Place {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Place& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

}  // namespace orvane
