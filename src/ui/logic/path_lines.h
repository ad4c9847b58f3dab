#pragma once
// Lines of a path, a registry key or a text holding them, for a box too narrow for it: every
// character stays where it is and none is added, so what is read is the path itself. A line
// ends after the last separator that fits ("\", "/", a blank) or, in a name longer than the
// line, after the last character that fits.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// `fits` says whether a piece of the text fits one line (it grows with the piece's length).
// At most `max_lines` lines (0: as many as it takes); the last of them holds the rest of the
// text, for the drawer to shorten. Each line holds at least one character.
std::vector<std::wstring_view> PathLines(std::wstring_view text, std::size_t max_lines,
                                         const std::function<bool(std::wstring_view)>& fits);

}  // namespace orvane
