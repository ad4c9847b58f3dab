// The real registry's views and access rules, as the engine relies on them.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/registry_access.h"
#include "support/reg_file.h"
#include "platform/win32/win32_registry.h"

namespace orvane_test {
using namespace orvane;

// The key is opened with KEY_WOW64_64KEY, so the value is written to the 64-bit view only.
// DeleteRegistryValue returning true and then false shows that it found the value in that view and
// removed it. Once the value is gone it reports false.
TEST(RegistryViews, DeleteFindsAValueThatOnlyThe64BitViewHolds) {
  Win32Registry reg;
  const std::wstring key = L"Software\\OrvaneTest\\Views";
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY,
                            nullptr, &k, nullptr),
            ERROR_SUCCESS);
  const wchar_t data[] = L"x";
  RegSetValueExW(k, L"Only64", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof(data));
  RegCloseKey(k);
  EXPECT_TRUE(DeleteRegistryValue(reg, kHkeyLocalMachine, key, L"Only64"));
  EXPECT_FALSE(DeleteRegistryValue(reg, kHkeyLocalMachine, key, L"Only64"));
  DeleteKeyTree(reg, kHkeyLocalMachine, L"Software\\OrvaneTest");
}

TEST(RegistryViews, KeyWithSubkeysRefusesPlainDelete) {
  Win32Registry reg;
  WriteRegistryString(reg, kHkeyCurrentUser, L"Software\\OrvaneTest\\Parent\\Child", L"v", L"1");
  // A plain delete of a key that still has a subkey is expected to return kAccessDenied rather
  // than remove it. DeleteKeyTree is what clears the whole branch, as the existence check after it
  // confirms.
  EXPECT_EQ(reg.DeleteKey(kHkeyCurrentUser, L"Software\\OrvaneTest\\Parent"), kAccessDenied);
  DeleteKeyTree(reg, kHkeyCurrentUser, L"Software\\OrvaneTest");
  EXPECT_FALSE(RegistryKeyExists(reg, kHkeyCurrentUser, L"Software\\OrvaneTest"));
}

}  // namespace orvane_test
