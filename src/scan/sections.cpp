/*
 * Keeps a fixed table of the 22 scan sections and per-section problem counts. Each table row gives
 * a section's report name, its labels in the main and progress windows and a description, and the
 * rows are indexed by section number. SectionAt and SectionReportName read a row by index.
 * SectionCounters keeps four atomic values for each section: found, repaired and ignored counts
 * and the Covered flag. Reset clears them all, and the text methods turn one section's count, or
 * the sum over all sections, into decimal text.
 */
#include "scan/sections.h"

#include "base/text.h"

namespace orvane {
namespace {

// The rows follow the enum's order, so row i describes the Section whose value is i, for example
// row 12 is Mru. Rows 13 to 21 have an empty description, which matches the header's note that
// only registry sections have one. The Mru row is the only one whose progress label ("MRU")
// differs from its window label.
constexpr SectionInfo kSections[kSectionCount] = {
    {Section::ActiveX, L"ActiveX / OLE", L"ActiveX / OLE", L"ActiveX / OLE",
     L"ActiveX / OLE Objects: Errors in ActiveX section refer to corrupted ActiveX controls which can result in errors when you attempt to run certain applications."},
    {Section::ApplicationPaths, L"Application Paths", L"Application Paths", L"Application Paths",
     L"Application Paths: Invalid Application Paths refer to the Paths of those Applications in your Windows Registry, which are no longer existing on your hard-drive."},
    {Section::SoundFiles, L"Sound Files", L"Sound Files", L"Sound Files",
     L"Sound Files: Errors in Sound Section refer to the Paths of those Sound Files in your Windows Registry, which are no longer existing on your hard-drive."},
    {Section::HelpFiles, L"Help Files", L"Help Files", L"Help Files",
     L"Help Files: Invalid Help File Paths refer to the Paths of those Help Files in your Windows Registry, which are no longer existing on your hard-drive."},
    {Section::WindowsStartup, L"Windows Startup", L"Windows Startup", L"Windows Startup",
     L"Windows Startup: Errors in Window Startup are those entries in your Windows Registry which point to non-existence of those application files which start on windows launch on your PC."},
    {Section::SystemSoftware, L"System Software Settings", L"System Software Settings", L"System Software Settings",
     L"System Software Settings: Errors in System Software Settings section refer to missing files references in Local Machine Section of your Windows Registry."},
    {Section::SharedDll, L"Shared Dll", L"Shared Dll", L"Shared Dll",
     L"Shared DLLs: Invalid Shared Dll errors are those invalid Dll entries in your Windows Registry which point to non-existent Shared Dlls on your PC."},
    {Section::EmptyRegistryKeys, L"Empty Registry Keys", L"Empty Registry Keys", L"Empty Registry Keys",
     L"Empty Registry Keys: Errors in Empty Registry Keys section refer to empty registry keys in HKEY Users of your Windows Registry."},
    {Section::SystemDrivers, L"System Drivers", L"System Drivers", L"System Drivers",
     L"System Drivers: Problems in System Drivers section are cause due to faulty device drivers. This can result in unstable PC performance."},
    {Section::UninstallFiles, L"Uninstall Files", L"Uninstall Files", L"Uninstall Files",
     L"Uninstall Files: Invalid Uninstall Path errors are those invalid paths in your Windows Registry which point to non-existent executables on your PC."},
    {Section::WindowsFonts, L"Windows Fonts", L"Windows Fonts", L"Windows Fonts",
     L"Windows Fonts: Invalid Fonts refer to the Paths of those Fonts Files in your Windows Registry, which are no longer existing on your hard-drive."},
    {Section::ProgramShortcuts, L"Program Shortcuts", L"Program Shortcuts", L"Program Shortcuts",
     L"Program Shortcuts: Invalid Shortcuts point to non-existent file locations. Their existence can result in unstable PC Performance."},
    {Section::Mru, L"MRU Clean", L"MRU Clean", L"MRU",
     L"MRU Clean: Will clean all the most recently used list."},
    {Section::WindowsTemp, L"Windows Temporary Clean", L"Windows Temporary folder", L"Windows Temporary folder", L""},
    {Section::WindowsLogFiles, L"Windows Log file", L"Windows Log files", L"Windows Log files", L""},
    {Section::TempFiles, L"Temp Clean", L"Temporary files", L"Temporary files", L""},
    {Section::RecycleBin, L"Recycle Clean", L"Empty Recycling Bin", L"Empty Recycling Bin", L""},
    {Section::InternetCookies, L"Internet Cookie", L"Internet Cookies", L"Internet Cookies", L""},
    {Section::InternetHistory, L"Internet History", L"Browser History", L"Browser History", L""},
    {Section::InternetCache, L"Internet Cache", L"Internet surfing activity cache", L"Internet surfing activity cache", L""},
    {Section::TypedUrls, L"Typed url", L"Typed URL list", L"Typed URL list", L""},
    {Section::Autocomplete, L"Autocomplete", L"Auto complete list", L"Auto complete list", L""},
};

}  // namespace

// Reads the row directly without checking the index, so callers must keep it in 0..21 as the
// header requires.
const SectionInfo& SectionAt(int index) { return kSections[index]; }

std::wstring SectionReportName(int index) {
  // Any index outside the table, for example -1 or 22, gives empty text instead of a read past the
  // last row.
  if (index < 0 || index >= kSectionCount) return L"";
  return kSections[index].report_name;
}

// Clearing Covered as well means no section counts as fully listed after a reset. Its problems
// then stay as kept until a new scan of that section runs to the end.
void SectionCounters::Reset() {
  for (auto& c : counters_) {
    c.Found = 0;
    c.Repaired = 0;
    c.Ignored = 0;
    c.Covered = false;
  }
}

// operator[] goes through std::array::at, so an index outside 0..21 throws std::out_of_range. Each
// method formats a single atomic load of one count.
std::wstring SectionCounters::FoundText(int i) const { return Decimal((*this)[i].Found.load()); }
std::wstring SectionCounters::RepairedText(int i) const { return Decimal((*this)[i].Repaired.load()); }
std::wstring SectionCounters::IgnoredText(int i) const { return Decimal((*this)[i].Ignored.load()); }

namespace {
// Field is a pointer to an atomic member of SectionCounter, such as &SectionCounter::Found. Each
// section's value is loaded separately, one after another. For example, Found 3 in section 0 and 4
// in section 5, with all others 0, gives 7.
template <typename Field>
std::int32_t Sum(const SectionCounters& counters, Field field) {
  std::int32_t total = 0;  // 32-bit like each counter, as the texts show
  for (int i = 0; i < kSectionCount; ++i) total += (counters[i].*field).load();
  return total;
}
}  // namespace

std::wstring SectionCounters::TotalFoundText() const { return Decimal(Sum(*this, &SectionCounter::Found)); }
std::wstring SectionCounters::TotalRepairedText() const { return Decimal(Sum(*this, &SectionCounter::Repaired)); }
std::wstring SectionCounters::TotalIgnoredText() const { return Decimal(Sum(*this, &SectionCounter::Ignored)); }
// The addition happens in 32 bits inside Sum, and only the finished total is widened to 64 bits on
// return.
std::int64_t SectionCounters::TotalFound() const { return Sum(*this, &SectionCounter::Found); }

}  // namespace orvane
