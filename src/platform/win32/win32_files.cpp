#include "platform/win32/win32_files.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include "platform/win32/link_guard.h"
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

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring ParentOf(const std::wstring& full_path) {
  const std::size_t slash = full_path.find_last_of(L'\\');
  if (slash == std::wstring::npos) return L"";
  return slash == 2 && full_path[1] == L':' ? full_path.substr(0, 3) : full_path.substr(0, slash);
}

// The folder a new name goes into must itself be where its path says.
Status CheckFolder(const std::wstring& folder) {
  OpenedFile opened;
  Status status = OpenUnfollowed(folder, 0, kShareAll, OPEN_EXISTING, &opened);
  if (status == kOk && !opened.IsFolder()) return kPathNotFound;
  return status == kFileNotFound ? kPathNotFound : status;
}

Status WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    DWORD chunk = 0;
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1 << 20));
    if (!::WriteFile(file, data + done, want, &chunk, nullptr)) return static_cast<Status>(GetLastError());
    done += chunk;
  }
  return kOk;
}

Status WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) { return WriteAll(file, bytes.data(), bytes.size()); }

// A name beside `path` that nothing uses yet, for a file that then takes the path's place.
std::wstring FreshNameBeside(const std::wstring& path) {
  static volatile LONG serial = 0;
  return path + L".new-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(InterlockedIncrement(&serial));
}

// Creates a new file that no one else can open until it is closed, checked to lie where the
// path says. Never opens an existing name.
Status CreateNewFile(const std::wstring& path, DWORD access, OpenedFile* out) {
  return OpenUnfollowed(path, access | DELETE | SYNCHRONIZE, 0, CREATE_NEW, out);
}

// Fails when `path` names a link or a folder; a missing name is fine.
Status CheckReplaceable(const std::wstring& path) {
  OpenedFile existing;
  const Status status = OpenUnfollowed(path, 0, kShareAll, OPEN_EXISTING, &existing);
  if (status == kFileNotFound) return kOk;
  if (status != kOk) return status;
  return existing.IsFolder() ? kAccessDenied : kOk;
}

// Fills a new file beside `path` through `fill`, then puts it in place of whatever `path`
// named (a link there is replaced, never followed). Nothing changes when a step fails.
template <typename Fill>
Status ReplaceWithNewFile(const std::wstring& path, Fill fill) {
  if (Status status = CheckReplaceable(path); status != kOk) return status;
  // Checked before anything is made, so that nothing appears where a swapped folder leads.
  if (Status status = CheckFolder(ParentOf(FullPathOf(path))); status != kOk) return status;
  OpenedFile fresh;
  if (Status status = CreateNewFile(FreshNameBeside(path), GENERIC_WRITE, &fresh); status != kOk) return status;
  Status status = fill(fresh.handle.get());
  if (status == kOk) status = RenameThroughHandle(fresh.handle.get(), path, /*replace=*/true);
  if (status != kOk) DeleteThroughHandle(fresh.handle.get(), false);
  return status;
}

// Copies the rest of one open file into another, then gives the copy the original's
// attributes and time of last change, as CopyFileW does.
Status CopyContent(const OpenedFile& from, HANDLE to) {
  std::vector<std::uint8_t> buffer(1 << 20);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(from.handle.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
      return static_cast<Status>(GetLastError());
    if (got == 0) break;
    if (Status status = WriteAll(to, buffer.data(), got); status != kOk) return status;
  }
  FILE_BASIC_INFO original{};
  if (GetFileInformationByHandleEx(from.handle.get(), FileBasicInfo, &original, sizeof original)) {
    FILE_BASIC_INFO basic{};  // times left at zero stay as they are
    basic.LastWriteTime = original.LastWriteTime;
    basic.FileAttributes = original.FileAttributes & kSettableAttributes;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(to, FileBasicInfo, &basic, sizeof basic);  // the content is what counts
  }
  return kOk;
}

// Makes one folder, its parent checked first and the new folder after. A parent swapped for a
// link in between would have put it elsewhere: that is refused, and the empty folder is left
// there, since removing it by name again could follow another swap to a folder not ours.
Status MakeFolder(const std::wstring& path, SECURITY_ATTRIBUTES* security) {
  const std::wstring full = FullPathOf(path);
  if (Status status = CheckFolder(ParentOf(full)); status != kOk) return status;
  if (!CreateDirectoryW(full.c_str(), security)) return static_cast<Status>(GetLastError());
  OpenedFile made;
  return OpenUnfollowed(full, 0, kShareAll, OPEN_EXISTING, &made);
}

}  // namespace

Status Win32Files::SetAttributes(const std::wstring& path, std::uint32_t attributes) {
  OpenedFile opened;
  if (Status status = OpenUnfollowed(path, FILE_WRITE_ATTRIBUTES, kShareAll, OPEN_EXISTING, &opened); status != kOk)
    return status;
  // Attributes belong to the file, not the name: the other names would change too (clearing
  // read-only on a planted second name of a file elsewhere, to delete it).
  if (!opened.IsFolder() && LinkCountOf(opened.handle.get()) > 1) return kTooManyLinks;
  FILE_BASIC_INFO basic{};  // times left at zero stay as they are
  basic.FileAttributes = attributes & kSettableAttributes;
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return LastError(SetFileInformationByHandle(opened.handle.get(), FileBasicInfo, &basic, sizeof basic));
}

Status Win32Files::RemoveFolder(const std::wstring& path) {
  OpenedFile opened;
  if (Status status = OpenUnfollowed(path, DELETE, kShareAll, OPEN_EXISTING, &opened); status != kOk) return status;
  if (!opened.IsFolder()) return kNotADirectory;
  return DeleteThroughHandle(opened.handle.get(), true);
}

Status Win32Files::CreateFolder(const std::wstring& path) { return MakeFolder(path, nullptr); }

Status Win32Files::RemoveFile(const std::wstring& path) {
  OpenedFile opened;
  if (Status status = OpenUnfollowed(path, DELETE, kShareAll, OPEN_EXISTING, &opened); status != kOk) return status;
  // As DeleteFileW answers: a folder or a read-only file is not deleted.
  if (opened.IsFolder() || (opened.attributes & FILE_ATTRIBUTE_READONLY)) return kAccessDenied;
  return DeleteThroughHandle(opened.handle.get(), false);
}

Status Win32Files::CopyFileTo(const std::wstring& from, const std::wstring& to, bool fail_if_exists) {
  OpenedFile source;
  if (Status status = OpenUnfollowed(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING, &source);
      status != kOk)
    return status;
  if (source.IsFolder()) return kAccessDenied;
  if (!fail_if_exists)
    return ReplaceWithNewFile(to, [&source](HANDLE copy) { return CopyContent(source, copy); });
  if (Status status = CheckFolder(ParentOf(FullPathOf(to))); status != kOk) return status;
  OpenedFile copy;
  if (Status status = CreateNewFile(to, GENERIC_WRITE, &copy); status != kOk) return status;
  const Status status = CopyContent(source, copy.handle.get());
  if (status != kOk) DeleteThroughHandle(copy.handle.get(), false);  // no part-copy is left behind
  return status;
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

std::wstring Win32Files::TempPath() {
  wchar_t buffer[520] = {};
  DWORD n = GetTempPathW(520, buffer);
  return n == 0 || n >= 520 ? L"" : std::wstring(buffer, n);
}

Status Win32Files::WriteFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  return ReplaceWithNewFile(path, [&bytes](HANDLE file) { return WriteAll(file, bytes); });
}

Status Win32Files::AppendFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  // Append-only access: every write lands at the end, whoever else appends. An existing file
  // is opened without following a link; a missing one is made new, never through a name
  // that appeared in between (a dangling link, say).
  OpenedFile file;
  Status status = OpenUnfollowed(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_EXISTING, &file);
  if (status == kFileNotFound) {
    if (Status folder = CheckFolder(ParentOf(FullPathOf(path))); folder != kOk) return folder;
    status = CreateNewFile(path, FILE_APPEND_DATA, &file);
  }
  if (status != kOk) return status;
  if (file.IsFolder()) return kAccessDenied;
  if (LinkCountOf(file.handle.get()) > 1) return kTooManyLinks;  // the other names would change too
  return WriteAll(file.handle.get(), bytes);
}

Status Win32Files::WriteNewFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  if (Status folder = CheckFolder(ParentOf(FullPathOf(path))); folder != kOk) return folder;
  OpenedFile file;
  if (Status status = CreateNewFile(path, GENERIC_WRITE, &file); status != kOk) return status;
  Status status = WriteAll(file.handle.get(), bytes);
  if (status == kOk) status = LastError(FlushFileBuffers(file.handle.get()));
  if (status != kOk) DeleteThroughHandle(file.handle.get(), false);
  return status;
}

Status Win32Files::FlushFile(const std::wstring& path) {
  // The cache belongs to the file, not to a handle: flushing through a new handle writes out
  // what earlier handles wrote.
  OpenedFile file;
  if (Status status = OpenUnfollowed(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, &file);
      status != kOk)
    return status;
  return LastError(FlushFileBuffers(file.handle.get()));
}

Status Win32Files::MoveFileTo(const std::wstring& from, const std::wstring& to) {
  // A rename through a handle opened for deletion needs fewer calls than MoveFileExW, which
  // counts when thousands of files go to the backup; MoveFileExW remains for systems that
  // do not take a full path in the rename information.
  OpenedFile file;
  if (Status status = OpenUnfollowed(from, DELETE | SYNCHRONIZE, kShareAll, OPEN_EXISTING, &file); status != kOk)
    return status;
  if (Status status = CheckFolder(ParentOf(FullPathOf(to))); status != kOk) return status;
  const Status renamed = RenameThroughHandle(file.handle.get(), to, /*replace=*/false);
  if (renamed != kInvalidParameter && renamed != kInvalidName && renamed != ERROR_NOT_SUPPORTED &&
      renamed != ERROR_INVALID_FUNCTION)
    return renamed;
  file.handle.reset();  // the fallback moves the file by name, with no handle of ours left on it
  return LastError(MoveFileExW(from.c_str(), to.c_str(), 0));
}

std::wstring Win32Files::ResolvePath(const std::wstring& path) {
  ScopedFileHandle f(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return f ? FinalPathOf(f.get()) : L"";
}

Status Win32Files::Inspect(const std::wstring& path, FileFacts* facts) {
  const std::wstring full = FullPathOf(path);
  ScopedFileHandle f(CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!f) return static_cast<Status>(GetLastError());
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(f.get(), FileAttributeTagInfo, &info, sizeof info))
    return static_cast<Status>(GetLastError());
  facts->attributes = info.FileAttributes;
  // Where the platform opens the link's target all the same (Wine), the object lying
  // elsewhere than the path says is what shows the link.
  if (!IsObjectAt(f.get(), full)) facts->attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  facts->hard_links = LinkCountOf(f.get());
  return kOk;
}

Status Win32Files::CreateOwnFolder(const std::wstring& path, FolderAccess access) {
  // Protected (P): nothing inherited from a parent a user may control. Administrators and
  // SYSTEM have full control; Users may read the reports, never the backups.
  const wchar_t* sddl = access == FolderAccess::kUsersMayRead
                            ? L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FRFX;;;BU)"
                            : L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
    return static_cast<Status>(GetLastError());
  SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
  const Status status = MakeFolder(path, &security);
  LocalFree(descriptor);
  return status;
}

bool Win32Files::OwnedByAdministrators(const std::wstring& path) {
  OpenedFile folder;
  if (OpenUnfollowed(path, READ_CONTROL, kShareAll, OPEN_EXISTING, &folder) != kOk || !folder.IsFolder()) return false;
  // Under Wine every file belongs to the one account that runs every program, elevated or
  // not: the owner tells nothing there, and only the link checks above apply.
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) return true;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(folder.handle.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  bool trusted = IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner, WinLocalSystemSid);
  if (!trusted) {
    // The installer service, which owns what Windows Setup put in place.
    PSID installer = nullptr;
    if (ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &installer)) {
      trusted = EqualSid(owner, installer) != FALSE;
      LocalFree(installer);
    }
  }
  LocalFree(descriptor);
  return trusted;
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
