#pragma once
// Set-up for the junk and browser tests that the two platforms do differently: in memory
// natively (tests/native/junk_fixtures_memory.cpp), with real shortcuts, the real recycle
// bin and the real URL cache under Wine (tests/win32/junk_fixtures_win32.cpp).
#include <cstdint>
#include <optional>
#include <string>

namespace orvane_test {

// Sets (or, with no value, removes) an environment variable of the test's platform and puts
// the earlier value back when it goes.
class ScopedVariable {
 public:
  ScopedVariable(const std::wstring& name, const std::optional<std::wstring>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::wstring name_;
  std::optional<std::wstring> before_;
};

// A shortcut file at link_path to a file-system target.
void MakeShortcut(const std::wstring& link_path, const std::wstring& target);
// A shortcut file to a shell item that has no file-system path (the computer folder).
void MakeShellItemShortcut(const std::wstring& link_path);
// Moves a file to the recycle bin, as deleting it in the shell does.
void RecycleFile(const std::wstring& path);
// Adds an entry of the given type bits to the URL cache.
void AddUrlCacheEntry(const std::wstring& url, std::uint32_t type);

}  // namespace orvane_test
