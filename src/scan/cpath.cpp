#include "scan/cpath.h"

namespace orvane {
namespace {

constexpr std::size_t kPathBufferChars = 260;  // the terminating null included

}  // namespace

CPath::CPath(const std::wstring& text) : given_(text) {
  if (text.size() >= kPathBufferChars) return;
  std::wstring path = text;
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  if (path.empty()) return;

  std::wstring rest = path;
  if (rest.size() >= 2 && rest[1] == L':') {
    drive_ = rest.substr(0, 2);
    rest = rest.substr(2);
  }
  std::size_t slash = rest.find_last_of(L"\\/");
  std::wstring name = rest;
  if (slash != std::wstring::npos) {
    folder_ = rest.substr(0, slash + 1);
    name = rest.substr(slash + 1);
  }
  std::size_t dot = name.find_last_of(L'.');
  std::wstring title = dot == std::wstring::npos ? name : name.substr(0, dot);
  std::wstring extension = dot == std::wstring::npos ? L"" : name.substr(dot);

  for (wchar_t& c : folder_)
    if (c == L'/') c = L'\\';
  relative_ = !folder_.empty() && folder_.front() != L'\\';

  if (title.empty()) {
    // A name that begins with its only dot (".profile") is all title; read as an extension
    // without a title it would drop out of the full path and leave only the folder.
    title_ = extension;
    return;
  }
  title_ = title;
  for (wchar_t c : extension)
    if (c != L'.') extension_.push_back(c);
}

std::wstring CPath::FullPath() const {
  std::wstring full = drive_ + folder_ + title_;
  if (!extension_.empty()) full += L"." + extension_;
  return full;
}

}  // namespace orvane
