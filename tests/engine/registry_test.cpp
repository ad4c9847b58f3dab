// Registry helpers, item tables and .reg fixtures, against the in-memory registry natively
// and the real one under Wine.
#include <gtest/gtest.h>

#include "core/registry_access.h"
#include "core/registry_item.h"
#include "core/registry_key.h"
#include "base/utf16.h"
#include "support/reg_file.h"
#include "support/engine_test.h"
#include "support/fixtures.h"

namespace orvane_test {
using namespace orvane;

// RootKeyFromName matches names exactly. Lower-case or empty text falls back to 0x80000002, the
// predefined HKEY_LOCAL_MACHINE handle. ValueTypeName gives REG_SZ for unlisted numbers such as 5
// and 0, and ValueTypeFromName gives 1 (REG_SZ) for unlisted or lower-case names.
TEST(RegistryNames, RootAndTypeTablesAreExactAndFallBack) {
  EXPECT_EQ(RootKeyFromName(L"HKEY_USERS"), 0x80000003u);
  EXPECT_EQ(RootKeyFromName(L"HKEY_CLASSES_ROOT"), 0x80000000u);
  EXPECT_EQ(RootKeyFromName(L"HKEY_CURRENT_USER"), 0x80000001u);
  EXPECT_EQ(RootKeyFromName(L"hkey_users"), 0x80000002u);
  EXPECT_EQ(RootKeyFromName(L""), 0x80000002u);
  EXPECT_EQ(ValueTypeName(7), L"REG_MULTI_SZ");
  EXPECT_EQ(ValueTypeName(3), L"REG_BINARY");
  EXPECT_EQ(ValueTypeName(11), L"REG_QWORD");
  EXPECT_EQ(ValueTypeName(5), L"REG_SZ");
  EXPECT_EQ(ValueTypeName(0), L"REG_SZ");
  EXPECT_EQ(ValueTypeName(2), L"REG_EXPAND_SZ");
  EXPECT_EQ(ValueTypeName(4), L"REG_DWORD");
  EXPECT_EQ(ValueTypeFromName(L"REG_SZ"), 1);
  EXPECT_EQ(ValueTypeFromName(L"REG_MULTI_SZ"), 7);
  EXPECT_EQ(ValueTypeFromName(L"REG_LINK"), 1);
  EXPECT_EQ(ValueTypeFromName(L"reg_binary"), 1);
  EXPECT_EQ(ValueTypeFromName(L"REG_EXPAND_SZ"), 2);
}

class RegistryTest : public EngineTest {
 protected:
  RegistrySeeder seeder{reg()};
  // The key that value_kinds.reg fills, with one child key below it.
  const std::wstring kKinds = L"Software\\OrvaneTest\\Kinds";
};

TEST_F(RegistryTest, FixtureValuesReadBackAsWritten) {
  seeder.Apply("value_kinds.reg");
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, kKinds, L"Text"), L"C:\\Program Files\\App\\app.exe");
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, kKinds, L"Quoted"), L"say \"hi\"");
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, kKinds, L""), L"default value");
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, kKinds, L"Expand"), L"%WinDir%\\a.dll");

  RegistryKey key;
  ASSERT_EQ(key.Open(reg(), kHkeyCurrentUser, kKinds, RegAccess::Read), kOk);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  // 2048 caps the bytes read, and the type and raw bytes come back unconverted.
  ASSERT_EQ(key.ReadRaw(L"Expand", 2048, &type, &data), kOk);
  EXPECT_EQ(type, kRegExpandSz);
  ASSERT_EQ(key.ReadRaw(L"Number", 2048, &type, &data), kOk);
  EXPECT_EQ(type, kRegDword);
  // The DWORD 42 comes back as four little-endian bytes.
  EXPECT_EQ(data, (std::vector<std::uint8_t>{42, 0, 0, 0}));
  // Both counts start at 9 so the checks prove Counts wrote them: 1 subkey and 6 values.
  std::uint32_t subkeys = 9, values = 9;
  ASSERT_EQ(key.Counts(&subkeys, &values), kOk);
  EXPECT_EQ(subkeys, 1u);
  EXPECT_EQ(values, 6u);
}

TEST_F(RegistryTest, Regedit4FixtureWidensExpandStrings) {
  seeder.Apply("regedit4.reg");
  // A REGEDIT4 file's expand string is read back as wide text.
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest\\Ansi", L"Expand"), L"%WinDir%");
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest\\Ansi", L"Path"),
            L"C:\\windows\\notepad.exe");
}

TEST_F(RegistryTest, SeederUndoRemovesOnlyWhatItAdded) {
  // This value is written outside the seeder, so its survival shows that undo touches only the
  // seeder's own additions.
  WriteRegistryString(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest", L"Kept", L"before");
  {
    RegistrySeeder local(reg());
    local.Apply("value_kinds.reg");
    EXPECT_TRUE(RegistryKeyExists(reg(), kHkeyCurrentUser, kKinds + L"\\Child"));
  }
  // Leaving the scope of the local seeder removes the Kinds key it created, child included.
  EXPECT_FALSE(RegistryKeyExists(reg(), kHkeyCurrentUser, kKinds));
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest", L"Kept"), L"before");
  DeleteKeyTree(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest");
}

TEST_F(RegistryTest, ReadsGiveDefaultsForMissingOrOversizedData) {
  // No root is given, and the value written under HKEY_LOCAL_MACHINE reads back, so these reads
  // use that root. Absent keys or values give 0xFFFFFFFF.
  EXPECT_EQ(ReadRegistryDword(reg(), L"Software\\OrvaneTest\\Missing", L"X"), 0xFFFFFFFFu);
  WriteRegistryDword(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest", L"N", 7);
  EXPECT_EQ(ReadRegistryDword(reg(), L"Software\\OrvaneTest", L"N"), 7u);
  EXPECT_EQ(ReadRegistryDword(reg(), L"Software\\OrvaneTest", L"Absent"), 0xFFFFFFFFu);

  WriteRegistryString(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest", L"Fits", std::wstring(1023, L'a'));
  WriteRegistryString(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest", L"TooLong", std::wstring(1024, L'a'));
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest", L"Fits").size(), 1023u);
  // 1023 characters fit, but 1024 characters give an empty string rather than a cut one.
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest", L"TooLong"), L"");
  DeleteKeyTree(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest");
}

TEST_F(RegistryTest, WriteCreatesMissingKeysAndDeleteReportsSuccess) {
  const std::wstring deep = L"Software\\OrvaneTest\\A\\B\\C";
  // The write creates the missing keys A, B and C on the way.
  WriteRegistryString(reg(), kHkeyCurrentUser, deep, L"V", L"x");
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, deep, L"V"), L"x");
  EXPECT_TRUE(DeleteRegistryValue(reg(), kHkeyCurrentUser, deep, L"V"));
  EXPECT_EQ(ReadRegistryString(reg(), kHkeyCurrentUser, deep, L"V"), L"");
  // Delete returns true only when a value was removed. A second delete and a missing key both give
  // false.
  EXPECT_FALSE(DeleteRegistryValue(reg(), kHkeyCurrentUser, deep, L"V"));
  EXPECT_FALSE(DeleteRegistryValue(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest\\Nowhere", L"V"));
  DeleteKeyTree(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest");
}

TEST_F(RegistryTest, EnumerationSkipsNamesLongerThanTheBuffer) {
  const std::wstring base = L"Software\\OrvaneTest\\Names";
  WriteRegistryString(reg(), kHkeyCurrentUser, base, std::wstring(255, L'n'), L"1");
  WriteRegistryString(reg(), kHkeyCurrentUser, base, std::wstring(256, L'm'), L"1");
  RegistryKey key;
  ASSERT_EQ(key.Open(reg(), kHkeyCurrentUser, base, RegAccess::Read), kOk);
  std::wstring name;
  std::uint32_t type = 0;
  int readable = 0, too_long = 0;
  // Both indexes are tried because the registry may list the two values in either order.
  for (std::uint32_t i = 0; i < 2; ++i) {
    Status s = key.ValueNameAt(i, &name, &type);
    if (s == kOk) ++readable;
    if (s == kMoreData) ++too_long;
  }
  // The 255-character name is readable, while the 256-character one gives kMoreData and is
  // skipped.
  EXPECT_EQ(readable, 1);
  EXPECT_EQ(too_long, 1);
  key.Close();
  DeleteKeyTree(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest");
}

TEST(RegFile, Utf16AndUtf8FormsParseAlikeAndErrorsNameTheLine) {
  std::vector<std::uint8_t> utf8 = FixtureBytes("value_kinds.reg");
  // The UTF-16 form is the same text with the FF FE little-endian byte-order mark in front.
  std::vector<std::uint8_t> utf16 = {0xFF, 0xFE};
  std::vector<std::uint8_t> body = EncodeUtf16le(FromUtf8(std::string(utf8.begin(), utf8.end())));
  utf16.insert(utf16.end(), body.begin(), body.end());
  RegFile a, b;
  std::wstring error;
  ASSERT_TRUE(ParseRegFile(utf8, &a, &error)) << ToUtf8(error);
  ASSERT_TRUE(ParseRegFile(utf16, &b, &error)) << ToUtf8(error);
  ASSERT_EQ(a.keys.size(), 3u);
  ASSERT_EQ(b.keys.size(), 3u);
  EXPECT_EQ(a.keys[0].values.size(), 6u);
  // Values must parse to the same bytes whichever encoding the file used.
  for (std::size_t i = 0; i < a.keys[0].values.size(); ++i)
    EXPECT_EQ(a.keys[0].values[i].data, b.keys[0].values[i].data);

  const struct {
    const char* text;
    const wchar_t* expected_error;
  } bad[] = {
      {"[HKEY_CURRENT_USER\\X]\n", L"line 1: not a registry file (missing header)"},
      {"REGEDIT4\n[HKEY_NOWHERE\\X]\n", L"line 2: unknown root key in HKEY_NOWHERE\\X"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"v\"=dword:123456789\n", L"line 3: bad value data"},
      {"REGEDIT4\n\"v\"=\"x\"\n", L"line 2: value outside a key"},
      // Only a hex list goes on on the next line: no key name or string is made up across lines.
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X=hex\\\nY]\n", L"line 2: unclosed key name"},
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"v\"=\"a=hex\\\nb\"\n", L"line 3: bad value data"},
      // A type that does not fit 32 bits is refused, not cut down to another type (REG_SZ).
      {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"v\"=hex(100000001):00\n", L"line 3: bad value data"},
  };
  // Each bad text must fail with exactly its message, and the line number counts from 1.
  for (const auto& c : bad) {
    RegFile f;
    std::wstring why;
    std::string text = c.text;
    EXPECT_FALSE(ParseRegFile(std::vector<std::uint8_t>(text.begin(), text.end()), &f, &why));
    EXPECT_EQ(why, c.expected_error);
  }
}

}  // namespace orvane_test
