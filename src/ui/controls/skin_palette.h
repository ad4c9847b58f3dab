#pragma once
// The one palette every picture and text of the windows is drawn from.
#include <windows.h>

namespace orvane::skin {

constexpr COLORREF kTitleBlue = RGB(13, 91, 153);
constexpr COLORREF kBodyText = RGB(45, 54, 63);
constexpr COLORREF kSecondaryText = RGB(85, 116, 153);
constexpr COLORREF kLightPanel = RGB(238, 238, 238);
constexpr COLORREF kHighlight = RGB(244, 246, 209);
constexpr COLORREF kAlert = RGB(152, 2, 9);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Pixels of this colour are left out when a picture is drawn over another.
constexpr COLORREF kKey = RGB(255, 0, 255);
// Borders: the title blue, or a grey between panel and text for quiet edges.
constexpr COLORREF kQuietBorder = RGB(196, 204, 214);

}  // namespace orvane::skin
