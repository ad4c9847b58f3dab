// Settings defaults, switches, the start-up entry and the browser selection, against the
// in-memory registry natively and the real one under Wine.
#include <gtest/gtest.h>

#include "core/browser_selection.h"
#include "core/default_settings.h"
#include "core/registry_access.h"
#include "core/settings.h"
#include "core/start_with_windows.h"
#include "base/utf16.h"
#include "support/engine_test.h"
#include "support/fixtures.h"

namespace orvane_test {
using namespace orvane;

namespace {

// The Run key as the 64-bit registry view redirects a 32-bit program's writes, so tests plant and
// check the 32-bit entry through this path directly.
const wchar_t kRunKey32Path[] = L"Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";

// Builds a one-key RegFile; with an empty name the key is created with no value, which is how
// RegisterBrowser registers a browser.
RegFile ValueFile(RegKeyHandle root, const std::wstring& path, const std::wstring& name,
                  const std::wstring& text) {
  RegFile file;
  RegFileKey key;
  key.root = root;
  key.path = path;
  if (!name.empty()) {
    RegFileValue value;
    value.name = name;
    value.type = kRegSz;
    // The appended L'\0' puts the terminator into the REG_SZ data, and each character is stored
    // low byte first, so L"C:" becomes 43 00 3A 00 00 00; only the low 16 bits of each wchar_t are
    // kept.
    for (wchar_t c : text + L'\0') {
      value.data.push_back(static_cast<std::uint8_t>(c & 0xFF));
      value.data.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    key.values.push_back(value);
  }
  file.keys.push_back(key);
  return file;
}

}  // namespace

class SettingsTest : public EngineTest {
 protected:
  // Both views are cleared before and after each test, because under Wine the real Run keys
  // outlive the test.
  SettingsTest() { RemoveStartupEntries(); }
  ~SettingsTest() override { RemoveStartupEntries(); }

  // The program's Run entries are outside the settings key, which is all a reset clears.
  void RemoveStartupEntries() {
    DeleteStartWithWindowsEntry(reg());
    DeleteRegistryValue(reg(), kHkeyLocalMachine, kRunKey32Path, kStartWithWindowsValueName);
  }
  void RegisterBrowser(const std::wstring& client_name) {
    seeder.Apply(ValueFile(kHkeyLocalMachine, L"Software\\Clients\\StartMenuInternet\\" + client_name, L"", L""));
  }
  // Reads the program's value under HKLM at the given key path; a missing value reads as empty,
  // which the tests below rely on.
  std::wstring RunEntry(const std::wstring& key = kRunKey) {
    return ReadRegistryString(reg(), kHkeyLocalMachine, key, kStartWithWindowsValueName);
  }

  // The module's own path is what the defaults write as the Run entry, so RunEntry() is compared
  // with it.
  const std::wstring program = files().ModuleFileName();
  RegistrySeeder seeder{reg()};
};

TEST_F(SettingsTest, FirstStartWithOnlyFirefoxRegistered) {
  RegisterBrowser(L"FIREFOX.EXE");
  ASSERT_FALSE(IsBrowserRegistered(reg(), L"IEXPLORE.EXE"));
  ASSERT_FALSE(IsBrowserRegistered(reg(), L"Google Chrome"));
  ASSERT_TRUE(IsBrowserRegistered(reg(), L"FIREFOX.EXE"));
  // A browser counts as registered only by its exact key name, so "FIREFOX" does not match
  // "FIREFOX.EXE".
  EXPECT_FALSE(IsBrowserRegistered(reg(), L"FIREFOX"));

  ApplyDefaultSettings(reg(), program);

  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {kSettingStartWithWindows, L"true"},   {kSettingStartScanAtProgramStartup, L"false"},
      {kSettingShowInTaskbarOnClose, L"true"}, {kSettingAllowAutoUpdates, L"false"},
      {kSettingChrome, L"false"},            {kSettingIE, L"false"},
      {kSettingFirefox, L"true"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(GetSetting(reg(), name), text) << name;
  EXPECT_EQ(RunEntry(), program);
  EXPECT_TRUE(StartsWithWindows(reg()));
  // The selection holds one "1" or "0" text per browser, with Firefox's flag in the middle.
  EXPECT_EQ(BrowserSelectionFromSettings(reg()), (std::vector<std::wstring>{L"0", L"1", L"0"}));
  EXPECT_TRUE(GetSetting(reg(), kSettingLastScanDate).empty());
}

// A value that is present and non-empty is kept as it is, even when it is not "true" or disagrees
// with the installed browsers.
TEST_F(SettingsTest, DefaultsFillOnlyMissingOrEmptyValues) {
  RegisterBrowser(L"IEXPLORE.EXE");
  RegisterBrowser(L"Google Chrome");
  SetSetting(reg(), kSettingStartWithWindows, L"false");
  SetSetting(reg(), kSettingStartScanAtProgramStartup, L"");
  SetSetting(reg(), kSettingShowInTaskbarOnClose, L"TRUE");
  SetSetting(reg(), kSettingAllowAutoUpdates, L"yes");
  SetSetting(reg(), kSettingChrome, L"false");
  SetSetting(reg(), kSettingIE, L"");

  ApplyDefaultSettings(reg(), program);

  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {kSettingStartWithWindows, L"false"},  // kept, and no start-up entry written for it
      {kSettingStartScanAtProgramStartup, L"false"},  // empty counts as missing
      {kSettingShowInTaskbarOnClose, L"TRUE"},
      {kSettingAllowAutoUpdates, L"yes"},
      {kSettingChrome, L"false"},  // kept though Chrome is registered
      {kSettingIE, L"true"},
      {kSettingFirefox, L"false"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(GetSetting(reg(), name), text) << name;
  // The kept "false" for start with Windows means the defaults write no Run entry.
  EXPECT_TRUE(RunEntry().empty());
  EXPECT_FALSE(StartsWithWindows(reg()));
}

// Only the exact text "true" is on, for every switch and for the browser selection.
TEST_F(SettingsTest, OnlyExactTrueCountsAsOn) {
  // Case, spaces, "1" and empty text all count as off.
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"true", true}, {L"TRUE", false}, {L"True", false}, {L"yes", false},
      {L"1", false},   {L" true", false}, {L"true ", false}, {L"", false},
  };
  for (const auto& [text, on] : cases) {
    SetSetting(reg(), kSettingShowInTaskbarOnClose, text);
    SetSetting(reg(), kSettingIE, text);
    // Firefox is held at "true" so the middle flag shows the selection is read per browser, not
    // all from one value.
    SetSetting(reg(), kSettingFirefox, L"true");
    SetSetting(reg(), kSettingChrome, text);
    EXPECT_EQ(IsSettingOn(reg(), kSettingShowInTaskbarOnClose), on) << "'" << ToUtf8(text) << "'";
    // The switch and the IE and Chrome flags follow the same text, so one expected flag serves
    // both.
    const std::wstring flag = on ? L"1" : L"0";
    EXPECT_EQ(BrowserSelectionFromSettings(reg()), (std::vector<std::wstring>{flag, L"1", flag}))
        << "'" << ToUtf8(text) << "'";
  }
  // Nothing written at all: every browser is off.
  for (const BrowserSetting& browser : kBrowserSettings)
    DeleteRegistryValue(reg(), kHkeyLocalMachine, kSettingsKey, browser.setting);
  // With every browser value deleted, a missing value reads as off.
  EXPECT_EQ(BrowserSelectionFromSettings(reg()), (std::vector<std::wstring>{L"0", L"0", L"0"}));
}

TEST_F(SettingsTest, StartWithWindowsOffRemovesTheEntryFromEveryView) {
  WriteStartWithWindowsEntry(reg(), program);
  // An entry left by a 32-bit build lies in the 32-bit view of the Run key.
  seeder.Apply(ValueFile(kHkeyLocalMachine, kRunKey32Path, kStartWithWindowsValueName, L"C:\\Old\\Orvane.exe"));
  // The assertion confirms the 32-bit entry is in place before switching off, so its removal below
  // is really checked.
  ASSERT_EQ(RunEntry(kRunKey32Path), L"C:\\Old\\Orvane.exe");

  // Switching off writes "false" and deletes the entry from both views, the 32-bit one included.
  SetStartWithWindows(reg(), false, program);
  EXPECT_EQ(GetSetting(reg(), kSettingStartWithWindows), L"false");
  EXPECT_TRUE(RunEntry().empty());
  EXPECT_TRUE(RunEntry(kRunKey32Path).empty());
  EXPECT_FALSE(StartsWithWindows(reg()));
  // Deleting entries that no longer exist must not fail or change the setting.
  SetStartWithWindows(reg(), false, program);  // nothing left to delete: no harm
  EXPECT_EQ(GetSetting(reg(), kSettingStartWithWindows), L"false");

  // Switching on writes "true" and the program's path into the 64-bit view only.
  SetStartWithWindows(reg(), true, program);
  EXPECT_EQ(GetSetting(reg(), kSettingStartWithWindows), L"true");
  EXPECT_EQ(RunEntry(), program);
  EXPECT_TRUE(StartsWithWindows(reg()));

  // An empty entry starts nothing and does not count as present.
  WriteStartWithWindowsEntry(reg(), L"");
  // StartsWithWindows needs a non-empty entry, not just a value of that name.
  EXPECT_FALSE(StartsWithWindows(reg()));
}

}  // namespace orvane_test
