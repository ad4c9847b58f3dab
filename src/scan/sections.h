#pragma once
// The 22 scan sections: 0..12 registry, 13..21 junk and privacy.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace orvane {

enum class Section : std::int32_t {
  ActiveX = 0,
  ApplicationPaths = 1,
  SoundFiles = 2,
  HelpFiles = 3,
  WindowsStartup = 4,
  SystemSoftware = 5,
  SharedDll = 6,
  EmptyRegistryKeys = 7,
  SystemDrivers = 8,
  UninstallFiles = 9,
  WindowsFonts = 10,
  ProgramShortcuts = 11,
  Mru = 12,
  WindowsTemp = 13,
  WindowsLogFiles = 14,
  TempFiles = 15,
  RecycleBin = 16,
  InternetCookies = 17,
  InternetHistory = 18,
  InternetCache = 19,
  TypedUrls = 20,
  Autocomplete = 21,
};

constexpr int kSectionCount = 22;
// Which sections a scan covers, by index.
using SectionFlags = std::array<bool, kSectionCount>;
constexpr int kRegistrySectionCount = 13;

struct SectionInfo {
  Section section;
  const wchar_t* report_name;
  const wchar_t* window_label;    // main window
  const wchar_t* progress_label;  // scan progress window
  const wchar_t* description;     // main window; registry sections only
};

const SectionInfo& SectionAt(int index);  // index must be 0..21
std::wstring SectionReportName(int index);  // "" outside 0..21

struct SectionCounter {
  std::atomic<std::int32_t> Found{0};
  std::atomic<std::int32_t> Repaired{0};
  std::atomic<std::int32_t> Ignored{0};
  // The scan list holds every problem of the section: its scan ran to the end, or the kept
  // problems were loaded. Only then do the list's problems replace the section's kept ones.
  std::atomic<bool> Covered{false};
};

class SectionCounters {
 public:
  SectionCounter& operator[](int index) { return counters_.at(static_cast<std::size_t>(index)); }
  const SectionCounter& operator[](int index) const { return counters_.at(static_cast<std::size_t>(index)); }
  void Reset();

  std::wstring FoundText(int index) const;
  std::wstring RepairedText(int index) const;
  std::wstring IgnoredText(int index) const;
  std::wstring TotalFoundText() const;
  std::wstring TotalRepairedText() const;
  std::wstring TotalIgnoredText() const;
  std::int64_t TotalFound() const;

 private:
  std::array<SectionCounter, kSectionCount> counters_;
};

}  // namespace orvane
