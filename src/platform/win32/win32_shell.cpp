/*
 * Serves shell folder paths, shortcut resolution and the recycle bin through shell32 and the
 * shell's COM objects. ResolveShortcut loads a link through IShellLinkW and IPersistFile and
 * resolves it without any window. ListRecycleBin binds the recycle bin under the desktop folder,
 * reads two detail columns of each item through RecycleBinColumns, and passes them to the visitor
 * one item at a time.
 */
#include "platform/win32/win32_shell.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

// {00021401-0000-0000-C000-000000000046}
const CLSID kShellLinkClass = {0x00021401, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
// {000214F9-0000-0000-C000-000000000046}
const IID kShellLinkW = {0x000214f9, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
// {0000010B-0000-0000-C000-000000000046}
const IID kPersistFile = {0x0000010b, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
// {93F2F68C-1D1B-11D3-A30E-00C04F79ABD1}
const IID kShellFolder2 = {0x93f2f68c, 0x1d1b, 0x11d3, {0xa3, 0x0e, 0x00, 0xc0, 0x4f, 0x79, 0xab, 0xd1}};
// {000214E6-0000-0000-C000-000000000046}
const IID kShellFolder = {0x000214e6, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
// {000214EC-0000-0000-C000-000000000046}
const IID kShellDetails = {0x000214ec, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};

// Resolve without any window, update, search, tracking or link-info use.
const DWORD kResolveQuietly = DWORD(SLR_NO_UI) | DWORD(SLR_NOUPDATE) | DWORD(SLR_NOSEARCH) | DWORD(SLR_NOTRACK) |
                              DWORD(SLR_NOLINKINFO);  // 0x79
// Folders, other items and hidden items: 0xE0.
const SHCONTF kAllRecycledItems = SHCONTF(DWORD(SHCONTF_FOLDERS) | DWORD(SHCONTF_NONFOLDERS) | DWORD(SHCONTF_INCLUDEHIDDEN));

// A column's text in any of its forms (wide, narrow, offset into the item); "" when the
// folder has none.
std::wstring Widen(const char* narrow) {
  // The first call measures the length including the terminating null, so 0 (failure) and 1 (empty
  // text) both give an empty string. For "abc", n is 4: the conversion writes four characters and
  // the resize drops the null, leaving three.
  int n = MultiByteToWideChar(CP_ACP, 0, narrow, -1, nullptr, 0);
  if (n <= 1) return L"";
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, narrow, -1, &wide[0], n);
  wide.resize(static_cast<std::size_t>(n - 1));
  return wide;
}

std::wstring ColumnText(STRRET& text, LPCITEMIDLIST item) {
  switch (text.uType) {
    case STRRET_WSTR: {
      // The caller of GetDetailsOf owns this string, so it is taken into ScopedCoMem to be
      // released on return.
      ScopedCoMem<wchar_t> owned(text.pOleStr);
      return owned ? owned.get() : L"";
    }
    case STRRET_CSTR:
      return Widen(text.cStr);
    case STRRET_OFFSET:
      // The offset counts bytes from the start of the item's ID list.
      return Widen(reinterpret_cast<const char*>(item) + text.uOffset);
    default:
      return L"";
  }
}

// The detail columns of the recycle bin, through whichever interface the folder offers.
class RecycleBinColumns {
 public:
  bool Open(IShellFolder* desktop, LPCITEMIDLIST bin) {
    // IShellFolder2 is tried first; without it, the plain folder's IShellDetails view object
    // supplies the columns.
    if (SUCCEEDED(desktop->BindToObject(bin, nullptr, kShellFolder2, folder2_.put_void())) && folder2_) return true;
    if (FAILED(desktop->BindToObject(bin, nullptr, kShellFolder, folder_.put_void())) || !folder_) return false;
    return SUCCEEDED(folder_->CreateViewObject(nullptr, kShellDetails, details_.put_void())) && details_;
  }
  // Valid only after Open succeeded; whichever folder was bound serves the enumeration.
  IShellFolder* Folder() const { return folder2_ ? folder2_.get() : folder_.get(); }
  std::wstring Text(LPCITEMIDLIST item, UINT column) {
    SHELLDETAILS details{};
    HRESULT hr = folder2_ ? folder2_->GetDetailsOf(item, column, &details)
                          : details_->GetDetailsOf(item, column, &details);
    // A column that can't be read gives an empty string rather than failing the item.
    return SUCCEEDED(hr) ? ColumnText(details.str, item) : L"";
  }

 private:
  ScopedComPtr<IShellFolder2> folder2_;
  ScopedComPtr<IShellFolder> folder_;
  ScopedComPtr<IShellDetails> details_;
};

}  // namespace

std::wstring Win32Shell::SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  // SHGFP_TYPE_CURRENT gives the folder's present location, not its default one. Any failure gives
  // an empty string.
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return L"";
  return path;
}

bool Win32Shell::ResolveShortcut(const std::wstring& link_path, std::wstring* target) {
  target->clear();
  ScopedCom com;
  ScopedComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(kShellLinkClass, nullptr, CLSCTX_INPROC_SERVER, kShellLinkW, link.put_void())) ||
      !link)
    return false;
  ScopedComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(kPersistFile, file.put_void())) || !file) return false;
  if (FAILED(file->Load(link_path.c_str(), STGM_READ))) return false;
  // Only S_OK counts as success; S_FALSE is treated as failure.
  if (link->Resolve(nullptr, kResolveQuietly) != S_OK) return false;
  // A link to a shell item or a web address has no path: GetPath leaves the buffer empty.
  wchar_t path[1024] = {};
  // A result of true with an empty target means the link loaded and resolved but has no
  // file-system path.
  if (link->GetPath(path, 1024, nullptr, 0) == S_OK) *target = path;
  return true;
}

void Win32Shell::ListRecycleBin(const std::function<void(const RecycledItem&)>& visit) {
  ScopedCom com;
  ScopedComPtr<IShellFolder> desktop;
  if (FAILED(SHGetDesktopFolder(desktop.put())) || !desktop) return;
  ScopedCoMem<ITEMIDLIST> bin;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, bin.put())) || !bin) return;
  RecycleBinColumns columns;
  if (!columns.Open(desktop.get(), bin.get())) return;
  ScopedComPtr<IEnumIDList> items;
  if (columns.Folder()->EnumObjects(nullptr, kAllRecycledItems, items.put()) != S_OK || !items)
    return;  // S_FALSE: nothing to list
  ScopedCoMem<ITEMIDLIST> item;
  // Stops at the first result other than S_OK, which covers both the end of the list and an error.
  while (items->Next(1, item.put(), nullptr) == S_OK) {
    RecycledItem recycled{columns.Text(item.get(), 0), columns.Text(item.get(), 1)};
    item.reset();  // freed before the visit, which may take long
    visit(recycled);
  }
}

bool Win32Shell::QueryRecycleBin(std::uint64_t* items, std::uint64_t* bytes) {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof(info);
  // A null root asks about the bins of all drives together.
  if (FAILED(SHQueryRecycleBinW(nullptr, &info))) return false;
  *items = static_cast<std::uint64_t>(info.i64NumItems);
  *bytes = static_cast<std::uint64_t>(info.i64Size);
  return true;
}

bool Win32Shell::EmptyRecycleBin() {
  const DWORD quiet = SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND;  // 7
  // A null root and null owner window cover every drive's bin, with no window, progress display or
  // sound.
  HRESULT hr = SHEmptyRecycleBinW(nullptr, nullptr, quiet);
  // An empty bin is not a failure.
  return SUCCEEDED(hr) || hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) || hr == E_UNEXPECTED;
}

bool Win32Shell::OpenFolder(const std::wstring& path) {
  // ShellExecute reports success with a value above 32.
  HINSTANCE result = ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace orvane
