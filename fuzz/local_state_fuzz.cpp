// The "Local State" file of a Chromium-based browser and the profile folders found from it.
// The input is the file's bytes.
//  - Every name read is one safe folder name: put after the "User Data" folder and a
//    backslash it names a folder directly inside, never above it or elsewhere.
//  - No name comes twice, case ignored.
//  - Blanks around the file change nothing.
//  - The profiles found in a "User Data" folder are folders directly inside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "cleaners/chrome/chrome_profile.h"
#include "cleaners/chrome/local_state.h"
#include "fuzz_support.h"
#include "platform/memory/memory_files.h"

namespace {
using namespace orvane;

const wchar_t kUserData[] = L"C:\\Users\\fuzz\\AppData\\Local\\Microsoft\\Edge\\User Data";

bool StaysInside(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name)
    if (c == L'\\' || c == L'/' || c == L':' || c < 32) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::wstring> names = LocalStateProfileNames(text);
  for (std::size_t i = 0; i < names.size(); ++i) {
    FUZZ_CHECK(StaysInside(names[i]) && IsSafeProfileFolderName(names[i]));
    for (std::size_t j = 0; j < i; ++j) FUZZ_CHECK(!EqualsNoCase(names[i], names[j]));
  }
  FUZZ_CHECK(LocalStateProfileNames(" \n" + text + "\r\n\t") == names || text.compare(0, 3, "\xEF\xBB\xBF") == 0);

  MemoryFiles files;
  files.AddFile(std::wstring(kUserData) + L"\\Local State", text);
  for (const std::wstring& name : names) files.AddFolder(std::wstring(kUserData) + L"\\" + name);
  files.AddFile(std::wstring(kUserData) + L"\\Fallback\\History", "");
  const std::vector<std::wstring> found = UserDataProfileNames(files, kUserData);
  FUZZ_CHECK(names.empty() || found.size() == names.size());
  for (const std::wstring& name : found) {
    FUZZ_CHECK(StaysInside(name));
    const std::uint32_t attributes = files.GetAttributes(std::wstring(kUserData) + L"\\" + name);
    FUZZ_CHECK(attributes != kInvalidAttributes && (attributes & kAttrDirectory) != 0);
  }
  return 0;
}
