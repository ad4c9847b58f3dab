// The thirteen registry sections through the scan driver: each section's checkers walk their
// own keys and report what was planted there, with the section's keep flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "base/text.h"
#include "support/engine_test.h"
#include "support/fixtures.h"

namespace orvane_test {
using namespace orvane;

// Fixture that seeds registry_sections.reg and scans through a full engine.
class RegistrySectionsTest : public EngineTest {
 protected:
  RegistrySectionsTest() { seeder.Apply("registry_sections.reg"); }

  // "section|keep|type|root\key|value" of the planted problems, sorted: the real registry
  // under Wine holds entries of its own, and lists values in its own order.
  std::vector<std::wstring> PlantedRows(const SectionFlags& flags, const std::vector<std::wstring>& browsers) {
    // Start is followed by Wait so that the list is complete before it is read.
    CPelluraEngine engine(ports, pacing);
    engine.SetBrowserSelection(browsers);
    engine.Scan().Start(flags, observer);
    engine.Scan().Wait();
    std::vector<std::wstring> rows;
    const CErrorListEx& list = engine.ScanList();
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const CError& e = list.At(i);
      std::wstring all = ToLower(e.Item.SubKey + e.Item.ValueName + e.FilePath + e.Item.ValueData);
      // Only planted rows are kept: those whose lower-cased key, name, path or data mention
      // "orvane" or the planted CLSID prefix "0b7a0000".
      if (all.find(L"orvane") == std::wstring::npos && all.find(L"0b7a0000") == std::wstring::npos) continue;
      rows.push_back(std::to_wstring(e.Section) + L"|" + (e.KeepEntry ? L"keep" : L"-") + L"|" +
                     std::to_wstring(e.ErrorType) + L"|" + e.Item.RootKeyName + L"\\" + e.Item.SubKey + L"|" +
                     e.Item.ValueName);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  NoPacing pacing;
  RegistrySeeder seeder{reg()};
};

TEST_F(RegistrySectionsTest, EachSectionReportsTheDanglingEntriesOfItsKeys) {
  SectionFlags flags{};
  // Every registry section from 0 to kRegistrySectionCount - 1 is switched on.
  for (int i = 0; i < kRegistrySectionCount; ++i) flags[i] = true;
  // Sections 0, 1, 5 and 8 report with keep set. Section 7 reports the empty key as error type 2,
  // and every other row is type 1.
  std::vector<std::wstring> expected = {
      L"0|keep|1|HKEY_CLASSES_ROOT\\CLSID\\{0B7A0000-0000-4000-8000-0000000000C0}\\TypeLib|",
      L"0|keep|1|HKEY_CLASSES_ROOT\\CLSID\\{0B7A0000-0000-4000-8000-0000000000C0}|AppID",
      L"1|keep|1|HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
      L"Compatibility Assistant\\Persisted|C:\\OrvaneGone\\persisted.exe",
      L"1|keep|1|HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache|C:\\OrvaneGone\\muicache.exe",
      L"1|keep|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\orvanegone.exe|",
      L"10|-|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts|Orvane Gone (TrueType)",
      L"12|-|1|HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU|a",
      L"2|-|1|HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\OrvaneTest\\Ding\\.Current|",
      L"3|-|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\HTML Help|orvanegone.chm",
      L"3|-|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\Help|orvanegone.hlp",
      L"4|-|1|HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run|OrvaneGone",
      L"4|-|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run|OrvaneGone",
      L"5|keep|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\MMC\\SnapIns\\OrvaneTest|Module",
      L"6|-|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs|C:\\OrvaneGone\\shared.dll",
      L"7|-|2|HKEY_USERS\\S-1-5-18\\Software\\OrvaneEmpty|",
      L"8|keep|1|HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\SessionLauncher\\OrvaneTest|Driver",
      L"9|-|1|HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OrvaneTest|DisplayIcon",
  };
  // Both lists are sorted as text, so "10" and "12" come before "2".
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PlantedRows(flags, {L"1", L"1", L"1"}), expected);
}

TEST_F(RegistrySectionsTest, TypedAddressesAreReportedInBothBrowserSectionsWhenSelected) {
  SectionFlags flags{};
  // Only the two browser sections, 20 and 21, run here.
  flags[20] = flags[21] = true;
  const std::wstring key = L"HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs";
  std::vector<std::wstring> expected = {
      L"20|-|2|" + key + L"|url1", L"20|-|2|" + key + L"|url2",
      L"21|-|2|" + key + L"|url1", L"21|-|2|" + key + L"|url2",
  };
  EXPECT_EQ(PlantedRows(flags, {L"1", L"0", L"0"}), expected);
  // With the first selection "0", neither section reports the addresses, even though the other two
  // selections are "1".
  EXPECT_TRUE(PlantedRows(flags, {L"0", L"1", L"1"}).empty());
}

}  // namespace orvane_test
