/*
 * Builds, once, a table of section plans indexed by section number, each a list of ScanSteps that
 * CRegistryScanThread::RunSection walks in order. Begin and BeginOwn steps set the context's
 * section fields, check and scan steps go to the checker installed for their kind, and End steps
 * close the section. common_end asks RunSection for one more EndSection after the list. Steps
 * tagged with a browser run only when that browser is selected, and sections BuildPlans never
 * assigns keep an empty plan with no common end.
 */
#include "scan/scan_plan.h"

#include "scan/browser_table.h"
#include "scan/sections.h"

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

// A Begin carries an empty path. Its root and keep flag go to CScanContext::BeginSection, and keep
// is stored in every problem added until the next Begin.
ScanStep Begin(RegKeyHandle root, bool keep) { return ScanStep{K::Begin, root, L"", keep}; }
ScanStep Check(K kind, RegKeyHandle root, const wchar_t* path) { return ScanStep{kind, root, path}; }
ScanStep End() { return ScanStep{K::EndSection}; }
// With OrdinalRule::SectionNumber the thread passes the section number as ordinal; with Count it
// passes the running count of selected sections.
ScanStep OwnBegin(OrdinalRule rule, std::optional<Browser> browser = std::nullopt) {
  ScanStep s{K::BeginOwn};
  s.ordinal = rule;
  s.browser = browser;
  return s;
}
ScanStep Only(ScanStep s, Browser browser) {
  s.browser = browser;
  return s;
}

// Each browser with a cleaner for the section begins it again (section number as ordinal)
// and runs its cleaner's scan.
void AddBrowserCleaners(Section section, std::vector<ScanStep>& steps) {
  // Rows are taken in table order, so a browser with two rows for the section gets two begins. No
  // End is added here, because the section's common end closes it.
  for (const BrowserSectionCleaner& row : BrowserSectionCleaners()) {
    if (row.section != section) continue;
    steps.push_back(OwnBegin(OrdinalRule::SectionNumber, row.browser));
    ScanStep step{row.step};
    step.browser = row.browser;
    steps.push_back(step);
  }
}

std::vector<ScanStep> BrowserSection(Section section) {
  std::vector<ScanStep> steps;
  // Only these two sections start with the Internet Explorer registry check. If neither Internet
  // Explorer nor any browser with a matching row is selected, the section runs only its common
  // end.
  if (section == Section::TypedUrls || section == Section::Autocomplete) {
    // Internet Explorer keeps both in the TypedURLs key: a registry check of its own.
    const Browser ie = Browser::InternetExplorer;
    steps = {Only(Begin(HKCU, false), ie),
             Only(Check(K::TypedUrlCheck, HKCU, L"Software\\Microsoft\\Internet Explorer\\TypedURLs"), ie),
             Only(End(), ie)};
  }
  AddBrowserCleaners(section, steps);
  return steps;
}

// Adds one Begin under HKEY_CURRENT_USER, then one MruCheck per kMruKeys entry in array order; the
// plan's common end closes the section.
std::vector<ScanStep> MruSteps() {
  std::vector<ScanStep> steps{Begin(HKCU, false)};
  for (const wchar_t* key : kMruKeys) steps.push_back(Check(K::MruCheck, HKCU, key));
  return steps;
}

constexpr std::size_t At(Section section) { return static_cast<std::size_t>(section); }

std::vector<SectionPlan> BuildPlans() {
  std::vector<SectionPlan> p(kSectionCount);
  // The ActiveX checks take the root only. The explicit End stands in for the common end.
  p[At(Section::ActiveX)] = {{Begin(HKCR, true), Check(K::ActiveXAppIdCheck, HKCR, L""),
           Check(K::ActiveXTypeLibCheck, HKCR, L""), End()}, false};
  // Each Begin switches the root for the check after it without ending the section, so the
  // observer gets SectionBegun three times for one section.
  p[At(Section::ApplicationPaths)] = {{Begin(HKLM, true),
           Check(K::KeyTreeValueCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths"),
           Begin(HKCU, true),
           Check(K::ValueNamePathCheck, HKCU, L"Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache"),
           Begin(HKCU, true),
           Check(K::ValueNamePathCheck, HKCU,
                 L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted"),
           End()}, true};
  p[At(Section::SoundFiles)] = {{Begin(HKCU, false), Check(K::KeyTreeValueCheck, HKCU, L"AppEvents\\Schemes\\Apps")}, true};
  p[At(Section::HelpFiles)] = {{Begin(HKLM, false), Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows\\Help"),
           Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows\\HTML Help")}, true};
  p[At(Section::WindowsStartup)] = {{Begin(HKLM, false),
           Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
           Begin(HKCU, false),
           Check(K::ValuePathCheck, HKCU, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run")}, true};
  p[At(Section::SystemSoftware)] = {{Begin(HKLM, true), Check(K::KeyTreeValueCheck, HKLM, L"Software\\Microsoft\\MMC\\SnapIns")}, true};
  p[At(Section::SharedDll)] = {{Begin(HKLM, false),
           Check(K::SharedDllCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs")}, true};
  p[At(Section::EmptyRegistryKeys)] = {{Begin(HKU, false), Check(K::EmptyKeyCheck, HKU, L"S-1-5-18"),
           Check(K::EmptyKeyCheck, HKU, L"S-1-5-19"), Check(K::EmptyKeyCheck, HKU, L"S-1-5-20")}, true};
  p[At(Section::SystemDrivers)] = {{Begin(HKLM, true),
           Check(K::KeyTreeValueCheck, HKLM, L"SYSTEM\\CurrentControlSet\\Services\\SessionLauncher")}, true};
  p[At(Section::UninstallFiles)] = {{Begin(HKLM, false),
           Check(K::KeyTreeValueCheck, HKLM, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")}, true};
  p[At(Section::WindowsFonts)] = {{Begin(HKLM, false),
            Check(K::ValuePathCheck, HKLM, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts")}, true};
  // This Begin only sets the root fields. For this section ReportProgress leaves the root name off
  // and reports the bare path.
  p[At(Section::ProgramShortcuts)] = {{Begin(HKCU, false), Check(K::ShortcutScan, HKCU, L"%USERPROFILE%")}, true};
  p[At(Section::Mru)] = {MruSteps(), true};
  {
    // Both temp sections run the same scan kind. The flag, 1 here and 0 for TempFiles, is the only
    // thing that tells the checker which one it is running.
    ScanStep temp{K::TempFolderScan};
    temp.flag = 1;
    p[At(Section::WindowsTemp)] = {{OwnBegin(OrdinalRule::SectionNumber), temp, End()}, false};
  }
  p[At(Section::WindowsLogFiles)] = {{Begin(HKCU, false), Check(K::LogFileScan, HKCU, L"%WinDir%")}, true};
  {
    ScanStep temp{K::TempFolderScan};
    temp.flag = 0;
    p[At(Section::TempFiles)] = {{OwnBegin(OrdinalRule::SectionNumber), temp, End()}, false};
  }
  // Unlike the temp sections, the recycle bin takes the running ordinal, and the common end closes
  // it.
  p[At(Section::RecycleBin)] = {{OwnBegin(OrdinalRule::Count), ScanStep{K::RecycleBinScan}}, true};
  for (Section s : {Section::InternetCookies, Section::InternetHistory, Section::InternetCache,
                    Section::TypedUrls, Section::Autocomplete})
    p[At(s)] = {BrowserSection(s), true};
  return p;
}

}  // namespace

const SectionPlan& PlanOfSection(int section) {
  // The plans are built on the first call in a function-local static, which C++ initializes once
  // even across threads. at() throws std::out_of_range for a section outside 0..kSectionCount-1.
  static const std::vector<SectionPlan> plans = BuildPlans();
  return plans.at(static_cast<std::size_t>(section));
}

}  // namespace orvane
