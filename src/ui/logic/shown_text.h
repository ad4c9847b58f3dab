#pragma once
// Paths, registry keys and problem texts are shown exactly as they are: an ampersand in them
// ("C:\R&D\x") is a character, not the mark of a keyboard shortcut. The skinned labels and
// the list rows draw with DrawTextW, which must get kDrawTextAsIs in its format; a control
// that always treats "&" as a mark (a button caption, a menu item) gets the text through
// DoubledAmpersands instead. Message boxes take their text as it is and need neither.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// DT_NOPREFIX: DrawTextW shows "&" as it is. (The values are the Win32 ones, spelt out so
// this layer needs no <windows.h>; the Windows tests compare them with the headers.)
constexpr std::uint32_t kDrawTextAsIs = 0x00000800;
// SS_NOPREFIX: a plain static control shows its window text as it is.
constexpr std::uint32_t kStaticAsIs = 0x00000080;

// Each "&" doubled, for controls that always read "&" as a mark; "&&" then shows one "&".
std::wstring DoubledAmpersands(std::wstring_view text);

}  // namespace orvane
