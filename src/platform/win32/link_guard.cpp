/*
 * Opens files and folders through a handle and then checks that the handle is the very object the
 * path names. FullPathOf puts a path into the form that FinalPathOf gives for an open handle, so
 * that IsObjectAt can compare the two without case, with a second try under the long name when the
 * path holds a "~". OpenUnfollowed ties these steps together. Delete and rename then act on the
 * handle it returned, never on the path again.
 */
#include "platform/win32/link_guard.h"

#include <vector>

namespace orvane {
namespace {

// "\\?\C:\a" -> "C:\a", "\\?\UNC\host\share" -> "\\host\share".
std::wstring WithoutLongPrefix(std::wstring path) {
  // "\\?\UNC\" is eight characters, so "\\?\UNC\host\share" becomes "\\host\share". This test must
  // come first: the plain "\\?\" test below would leave "UNC\host\share".
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

std::wstring WithoutTrailingSlash(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::wstring LongPathOf(const std::wstring& path) {
  std::vector<wchar_t> buffer(path.size() + MAX_PATH);
  DWORD n = GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  // A buffer that is too small makes the call return the size it needs, null included, so the call
  // is made once more with a buffer of that size.
  if (n > buffer.size()) {
    buffer.resize(n);
    n = GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  }
  // On failure the result is "", and IsObjectAt then treats the two paths as different objects.
  return n == 0 || n > buffer.size() ? L"" : WithoutTrailingSlash(std::wstring(buffer.data(), n));
}

}  // namespace

std::wstring FullPathOf(const std::wstring& path) {
  const std::wstring plain = WithoutLongPrefix(path);
  std::vector<wchar_t> buffer(plain.size() + MAX_PATH);
  DWORD n = GetFullPathNameW(plain.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  if (n > buffer.size()) {
    buffer.resize(n);
    n = GetFullPathNameW(plain.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  }
  // When the path cannot be resolved, the path without its prefix is used as given.
  if (n == 0 || n > buffer.size()) return WithoutTrailingSlash(plain);
  return WithoutTrailingSlash(std::wstring(buffer.data(), n));
}

std::wstring FinalPathOf(HANDLE handle) {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  DWORD n = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  // A result equal to or larger than the buffer means the buffer was too small: the count then
  // includes the null.
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  }
  if (n == 0 || n >= buffer.size()) return L"";
  // The final path comes back with the "\\?\" prefix, which is stripped so that it has the form of
  // FullPathOf.
  return WithoutTrailingSlash(WithoutLongPrefix(std::wstring(buffer.data(), n)));
}

bool IsObjectAt(HANDLE handle, const std::wstring& full_path) {
  const std::wstring final_path = FinalPathOf(handle);
  if (final_path.empty()) return false;
  if (SameNoCase(final_path, full_path)) return true;
  // A short name (PROGRA~1) on the way is the same object under its long name.
  if (full_path.find(L'~') == std::wstring::npos) return false;
  const std::wstring long_path = LongPathOf(full_path);
  return !long_path.empty() && SameNoCase(final_path, long_path);
}

Status OpenUnfollowed(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, OpenedFile* out) {
  const std::wstring full = FullPathOf(path);
  // FILE_READ_ATTRIBUTES is always added so that the attribute query below works whatever access
  // the caller asked for. FILE_FLAG_OPEN_REPARSE_POINT opens a link itself rather than its target.
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened.
  ScopedFileHandle handle(CreateFileW(full.c_str(), access | FILE_READ_ATTRIBUTES, share, nullptr, disposition,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return static_cast<Status>(GetLastError());
  // Only the attributes: GetFileInformationByHandle also asks for the volume's serial number,
  // which costs Wine several times the delete itself.
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &info, sizeof info))
    return static_cast<Status>(GetLastError());
  // A handle is refused in two cases: the object is a link, or a folder on the way led somewhere
  // else.
  if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !IsObjectAt(handle.get(), full)) {
    // What this call made in a place the path did not name goes again at once.
    if (disposition == CREATE_NEW) DeleteThroughHandle(handle.get(), false);
    return kLinkRefused;
  }
  // The handle reaches the caller only on success; on every other return it closes here.
  out->handle = std::move(handle);
  out->attributes = info.FileAttributes;
  return kOk;
}

DWORD LinkCountOf(HANDLE handle) {
  FILE_STANDARD_INFO standard{};
  if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) return 0;
  return standard.NumberOfLinks;
}

Status DeleteThroughHandle(HANDLE handle, bool folder) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  if (SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition)) return kOk;
  const DWORD error = GetLastError();
  // Wine refuses a folder that still holds something without saying why.
  if (error == ERROR_SUCCESS) return folder ? kDirectoryNotEmpty : kAccessDenied;
  return static_cast<Status>(error);
}

Status RenameThroughHandle(HANDLE handle, const std::wstring& to, bool replace) {
  const std::wstring target = FullPathOf(to);
  // The buffer holds the struct, then the target and its null. FileNameLength counts bytes without
  // the null: "C:\a" is four units, so the length is 8.
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + (target.size() + 1) * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = replace ? TRUE : FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::copy(target.begin(), target.end(), info->FileName);
  info->FileName[target.size()] = L'\0';
  if (SetFileInformationByHandle(handle, FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) return kOk;
  return static_cast<Status>(GetLastError());
}

}  // namespace orvane
