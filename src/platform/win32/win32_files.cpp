#include "platform/win32/win32_files.h"

#include <windows.h>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

Status LastError(BOOL ok) { return ok ? kOk : static_cast<Status>(GetLastError()); }

}  // namespace

bool Win32Files::Find(const std::wstring& pattern, const std::function<bool(const FindEntry&)>& visit) {
  WIN32_FIND_DATAW data;
  ScopedFindHandle find(FindFirstFileW(pattern.c_str(), &data));
  if (!find) return false;
  do {
    FindEntry e;
    e.name = data.cFileName;
    e.attributes = data.dwFileAttributes;
    e.size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (!visit(e)) break;
  } while (FindNextFileW(find.get(), &data));
  return true;
}

std::wstring Win32Files::ExpandEnvironment(const std::wstring& text) {
  wchar_t buffer[1024];
  DWORD n = ExpandEnvironmentStringsW(text.c_str(), buffer, 1024);
  if (n == 0 || n > 1024) return text;
  return buffer;
}

std::wstring Win32Files::ModuleFileName() {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::wstring(buffer, n);
}

std::uint32_t Win32Files::GetAttributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

Status Win32Files::SetAttributes(const std::wstring& path, std::uint32_t attributes) {
  return LastError(SetFileAttributesW(path.c_str(), attributes));
}

Status Win32Files::RemoveFolder(const std::wstring& path) { return LastError(RemoveDirectoryW(path.c_str())); }

Status Win32Files::CreateFolder(const std::wstring& path) {
  return LastError(CreateDirectoryW(path.c_str(), nullptr));
}

Status Win32Files::RemoveFile(const std::wstring& path) { return LastError(DeleteFileW(path.c_str())); }

Status Win32Files::CopyFileTo(const std::wstring& from, const std::wstring& to, bool fail_if_exists) {
  return LastError(CopyFileW(from.c_str(), to.c_str(), fail_if_exists));
}

Status Win32Files::ReadFile(const std::wstring& path, std::vector<std::uint8_t>* bytes) {
  ScopedFileHandle f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return static_cast<Status>(GetLastError());
  LARGE_INTEGER size;
  if (!GetFileSizeEx(f.get(), &size)) return static_cast<Status>(GetLastError());
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < data.size()) {
    DWORD chunk = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1 << 20));
    if (!::ReadFile(f.get(), data.data() + done, want, &chunk, nullptr)) return static_cast<Status>(GetLastError());
    if (chunk == 0) break;
    done += chunk;
  }
  data.resize(done);
  bytes->swap(data);
  return kOk;
}

namespace {

Status WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!::WriteFile(file, bytes.data() + done, want, &chunk, nullptr)) return static_cast<Status>(GetLastError());
    done += chunk;
  }
  return kOk;
}

}  // namespace

std::wstring Win32Files::TempPath() {
  wchar_t buffer[520] = {};
  DWORD n = GetTempPathW(520, buffer);
  return n == 0 || n >= 520 ? L"" : std::wstring(buffer, n);
}

Status Win32Files::WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  ScopedFileHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return static_cast<Status>(GetLastError());
  return WriteAll(f.get(), bytes);
}

Status Win32Files::AppendFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  // Append-only access: every write lands at the end, whoever else appends.
  ScopedFileHandle f(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return static_cast<Status>(GetLastError());
  return WriteAll(f.get(), bytes);
}

Status Win32Files::FlushFile(const std::wstring& path) {
  // The cache belongs to the file, not to a handle: flushing through a new handle writes out
  // what earlier handles wrote.
  ScopedFileHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return static_cast<Status>(GetLastError());
  return LastError(FlushFileBuffers(f.get()));
}

Status Win32Files::MoveFileTo(const std::wstring& from, const std::wstring& to) {
  // A rename through a handle opened for deletion needs fewer calls than MoveFileExW, which
  // counts when thousands of files go to the backup; MoveFileExW remains for systems that
  // do not take a full path in the rename information.
  ScopedFileHandle f(CreateFileW(from.c_str(), DELETE | SYNCHRONIZE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return static_cast<Status>(GetLastError());
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + (to.size() + 1) * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
  std::copy(to.begin(), to.end(), info->FileName);
  info->FileName[to.size()] = L'\0';
  if (SetFileInformationByHandle(f.get(), FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) return kOk;
  DWORD error = GetLastError();
  if (error != ERROR_INVALID_PARAMETER && error != ERROR_INVALID_NAME && error != ERROR_NOT_SUPPORTED &&
      error != ERROR_INVALID_FUNCTION)
    return static_cast<Status>(error);
  f.reset();  // the fallback moves the file by name, with no handle of ours left on it
  return LastError(MoveFileExW(from.c_str(), to.c_str(), 0));
}

bool Win32Files::CreationTime(const std::wstring& path, std::int64_t* seconds) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  ULARGE_INTEGER t;
  t.LowPart = data.ftCreationTime.dwLowDateTime;
  t.HighPart = data.ftCreationTime.dwHighDateTime;
  // 100-ns intervals since 1601-01-01 to seconds since 1970-01-01.
  *seconds = static_cast<std::int64_t>(t.QuadPart / 10000000ULL) - 11644473600LL;
  return true;
}

}  // namespace orvane
