#pragma once
// Text placed into an XML document: markup characters become references, carriage returns
// become "&#13;" (a reader would otherwise fold CR LF into LF), and characters XML cannot
// carry at all (other control characters, lone surrogates, U+FFFE/U+FFFF) become U+FFFD.
// The result is UTF-8.
#include <string>

namespace orvane {

void AppendXmlEscaped(std::string& out, const std::wstring& text);

}  // namespace orvane
