// Real set-up for the junk and browser tests under Wine (see support/junk_fixtures.h).
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/junk_fixtures.h"
#include "support/test_env.h"

namespace orvane_test {

namespace {

// Asks for the size first with an empty buffer, which counts the terminating null; a result of 0
// is treated as unset. The second call returns the length without that null, so the resize trims
// it. For "abc": n is 4, then 3.
std::optional<std::wstring> Variable(const std::wstring& name) {
  DWORD n = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(name.c_str(), &value[0], n);
  value.resize(n);
  return value;
}

// An empty optional passes nullptr, which deletes the variable, so a variable that was unset
// before is unset again afterwards.
void SetVariable(const std::wstring& name, const std::optional<std::wstring>& value) {
  SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr);
}

// Saves a shell link whose target is set by `aim`.
template <typename Aim>
void SaveLink(const std::wstring& link_path, Aim aim) {
  // Creates the folder part of the path, everything before the last backslash, so Save has
  // somewhere to write.
  TestEnv::Get().MakeFolder(link_path.substr(0, link_path.find_last_of(L'\\')));
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                             reinterpret_cast<void**>(&link)),
            S_OK);
  // The caller's lambda sets the target between creating the link and saving it.
  aim(link);
  IPersistFile* file = nullptr;
  ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
  EXPECT_EQ(file->Save(link_path.c_str(), TRUE), S_OK);
  file->Release();
  link->Release();
  CoUninitialize();
}

}  // namespace

// Reads the old value before it is replaced. The destructor writes it back, or deletes the
// variable if it had none.
ScopedVariable::ScopedVariable(const std::wstring& name, const std::optional<std::wstring>& value)
    : name_(name), before_(Variable(name)) {
  SetVariable(name, value);
}

ScopedVariable::~ScopedVariable() { SetVariable(name_, before_); }

void MakeShortcut(const std::wstring& link_path, const std::wstring& target) {
  SaveLink(link_path, [&](IShellLinkW* link) { EXPECT_EQ(link->SetPath(target.c_str()), S_OK); });
}

// Points the link at the Computer folder (CSIDL_DRIVES) by item ID list instead of a file path.
void MakeShellItemShortcut(const std::wstring& link_path) {
  SaveLink(link_path, [&](IShellLinkW* link) {
    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer), S_OK);
    EXPECT_EQ(link->SetIDList(computer), S_OK);
    CoTaskMemFree(computer);
  });
}

// FOF_ALLOWUNDO sends the file to the Recycle Bin rather than deleting it. The other flags stop
// any dialog that would block the test.
void RecycleFile(const std::wstring& path) {
  std::wstring from = path;
  from.push_back(L'\0');  // the list ends with an empty name
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
  // A zero return alone is not enough: the user or the shell can still abort, so
  // fAnyOperationsAborted is checked too.
  ASSERT_EQ(SHFileOperationW(&op), 0);
  ASSERT_FALSE(op.fAnyOperationsAborted);
}

// Commits an entry with no local file and no headers, and zeroed expiry and modified times; `type`
// holds the caller's cache entry type flags.
void AddUrlCacheEntry(const std::wstring& url, std::uint32_t type) {
  FILETIME none{};
  ASSERT_TRUE(CommitUrlCacheEntryW(url.c_str(), nullptr, none, none, type, nullptr, 0, nullptr, nullptr))
      << "error " << GetLastError();
}

}  // namespace orvane_test
