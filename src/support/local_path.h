#pragma once
// The local path a text names, read as Windows reads it, so that a rule can judge the place
// and not the spelling: "/" is "\", doubled separators are one, "." and ".." are taken away,
// trailing dots and blanks of a name are dropped, and the forms that name a local drive from
// outside ("\\?\C:\", "\\.\C:\", "\\localhost\C$\", "\\127.0.0.1\C$\", "\\<this computer>\C$\",
// "\\?\UNC\localhost\C$\") become "C:\...". Texts that cannot be told apart from another
// place by their text alone are refused: relative paths, network paths, device paths, streams.
#include <string>
#include <vector>

namespace orvane {

struct LocalPath {
  // "C:" first, then each name, as written (case kept); empty when refused.
  std::vector<std::wstring> parts;
  std::wstring refusal;  // why the text is no local full path; "" when it is

  bool ok() const { return refusal.empty(); }
  // "C:\a\b"; "C:\" for a drive root.
  std::wstring Text() const;
};

// `computer` is this computer's name ("" when unknown): "\\<computer>\C$" is then local.
LocalPath ReadLocalPath(const std::wstring& text, const std::wstring& computer);

// True when `outer` is `inner` or holds it (names compared without case).
bool Holds(const std::vector<std::wstring>& outer, const std::vector<std::wstring>& inner);

}  // namespace orvane
