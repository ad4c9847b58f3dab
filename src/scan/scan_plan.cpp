#include "scan/scan_plan.h"

namespace orvane {

// The most-recently-used lists the MRU section empties, in scan order.
const wchar_t* const kMruKeys[13] = {
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs",
    L"Software\\Microsoft\\Search Assistant\\ACMru\\5603",
    L"Software\\Microsoft\\Search Assistant\\ACMru\\5001",
    L"Software\\Microsoft\\Search Assistant\\ACMru\\5647",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit\\Favorites",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Wallpaper\\MRU",
    L"Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList",
    L"Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList",
};

namespace {

using K = StepKind;
constexpr RegKeyHandle HKCR = kHkeyClassesRoot;
constexpr RegKeyHandle HKCU = kHkeyCurrentUser;
constexpr RegKeyHandle HKLM = kHkeyLocalMachine;
constexpr RegKeyHandle HKU = kHkeyUsers;

ScanStep Begin(RegKeyHandle root, bool keep) { return ScanStep{K::Begin, root, L"", keep}; }
ScanStep Check(K kind, RegKeyHandle root, const wchar_t* path) { return ScanStep{kind, root, path}; }
ScanStep End() { return ScanStep{K::EndSection}; }
ScanStep OwnBegin(OrdinalRule rule, int browser = -1) {
  ScanStep s{K::BeginOwn};
  s.ordinal = rule;
  s.browser = browser;
  return s;
}
ScanStep Browser(K kind, int browser, int flag = 0) {
  ScanStep s{kind};
  s.browser = browser;
  s.flag = flag;
  return s;
}
ScanStep Only(ScanStep s, int browser) {
  s.browser = browser;
  return s;
}

std::vector<ScanStep> BrowserCleaners(K kind) {
  std::vector<ScanStep> steps;
  for (int b = 0; b < 3; ++b) {
    steps.push_back(OwnBegin(OrdinalRule::SectionNumber, b));
    steps.push_back(Browser(kind, b));
  }
  return steps;
}

std::vector<ScanStep> TypedSection(K cleaner, int flag) {
  return {
      Only(Begin(HKCU, false), 0),
      Only(Check(K::TypedUrlCheck, HKCU, L"Software\\Microsoft\\Internet Explorer\\TypedURLs"), 0),
      Only(End(), 0),
      OwnBegin(OrdinalRule::SectionNumber, 1), Browser(cleaner, 1, flag),
      OwnBegin(OrdinalRule::SectionNumber, 2), Browser(cleaner, 2, flag),
  };
}

std::vector<ScanStep> MruSteps() {
  std::vector<ScanStep> steps{Begin(HKCU, false)};
  for (const wchar_t* key : kMruKeys) steps.push_back(Check(K::MruCheck, HKCU, key));
  return steps;
}

std::vector<SectionPlan> BuildPlans() {
  std::vector<SectionPlan> p(22);
  p[0] = {{Begin(HKCR, true), Check(K::ActiveXAppIdCheck, HKCR, L""),
           Check(K::ActiveXTypeLibCheck, HKCR, L""), End()}, false};
  p[1] = {{Begin(HKLM, true),
           Check(K::KeyTreeValueCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths"),
           Begin(HKCU, true),
           Check(K::ValueNamePathCheck, HKCU, L"Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache"),
           Begin(HKCU, true),
           Check(K::ValueNamePathCheck, HKCU,
                 L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted"),
           End()}, true};
  p[2] = {{Begin(HKCU, false), Check(K::KeyTreeValueCheck, HKCU, L"AppEvents\\Schemes\\Apps")}, true};
  p[3] = {{Begin(HKLM, false), Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows\\Help"),
           Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows\\HTML Help")}, true};
  p[4] = {{Begin(HKLM, false),
           Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
           Begin(HKCU, false),
           Check(K::ValuePathCheck, HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run")}, true};
  p[5] = {{Begin(HKLM, true), Check(K::KeyTreeValueCheck, HKLM, L"Software\\Microsoft\\MMC\\SnapIns")}, true};
  p[6] = {{Begin(HKLM, false),
           Check(K::SharedDllCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs")}, true};
  p[7] = {{Begin(HKU, false), Check(K::EmptyKeyCheck, HKU, L"S-1-5-18"),
           Check(K::EmptyKeyCheck, HKU, L"S-1-5-19"), Check(K::EmptyKeyCheck, HKU, L"S-1-5-20")}, true};
  p[8] = {{Begin(HKLM, true),
           Check(K::KeyTreeValueCheck, HKLM, L"SYSTEM\\CurrentControlSet\\Services\\SessionLauncher")}, true};
  p[9] = {{Begin(HKLM, false),
           Check(K::KeyTreeValueCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")}, true};
  p[10] = {{Begin(HKLM, false),
            Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts")}, true};
  p[11] = {{Begin(HKCU, false), Check(K::ShortcutScan, HKCU, L"%USERPROFILE%")}, true};
  p[12] = {MruSteps(), true};
  {
    ScanStep temp{K::TempFolderScan};
    temp.flag = 1;
    p[13] = {{OwnBegin(OrdinalRule::SectionNumber), temp, End()}, false};
  }
  p[14] = {{Begin(HKCU, false), Check(K::LogFileScan, HKCU, L"%WinDir%")}, true};
  {
    ScanStep temp{K::TempFolderScan};
    temp.flag = 0;
    p[15] = {{OwnBegin(OrdinalRule::SectionNumber), temp, End()}, false};
  }
  p[16] = {{OwnBegin(OrdinalRule::Count), ScanStep{K::RecycleBinScan}}, true};
  p[17] = {BrowserCleaners(K::CookieCleaner), true};
  p[18] = {BrowserCleaners(K::HistoryCleaner), true};
  p[19] = {BrowserCleaners(K::CacheCleaner), true};
  p[20] = {TypedSection(K::TypedUrlCleaner, 0), true};
  p[21] = {TypedSection(K::FormHistoryCleaner, 1), true};
  return p;
}

}  // namespace

const SectionPlan& PlanOfSection(int section) {
  static const std::vector<SectionPlan> plans = BuildPlans();
  return plans.at(static_cast<std::size_t>(section));
}

}  // namespace orvane
