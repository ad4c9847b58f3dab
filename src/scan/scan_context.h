#pragma once
// What every checker receives: where to add problems, which section it is in, how to report
// progress, and whether the scan is still running.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/file_finder.h"
#include "core/registry_item.h"
#include "scan/error_list.h"
#include "scan/scan_observer.h"
#include "scan/scan_pacing.h"
#include "scan/sections.h"

namespace orvane {

class CScanContext {
 public:
  CScanContext(ScanObserver& observer, ScanPacing& pacing, SectionCounters& counters, FilePort& files);

  // Registry sections: root key family, section, ordinal and keep flag of what follows.
  void BeginSection(const std::wstring& root_key_name, std::uint32_t root_key, std::int32_t section,
                    std::int32_t ordinal, bool keep);
  // Junk and browser scanners begin their own sections: only section and ordinal change.
  void BeginOwnSection(std::int32_t section, std::int32_t ordinal);
  void ReportProgress(const std::wstring& path);
  // The texts are packed into the list as they are: callers may pass views of their own
  // buffers.
  void AddError(std::wstring_view reason, std::wstring_view title, const CRegistryItem& item,
                std::wstring_view file_path, std::int32_t error_type);
  void EndSection();

  bool IsRunning() const { return Running.load() != 0; }
  ScanObserver& observer() { return *observer_; }
  // Entries a repair handled without deleting: problems at these locations are not reported.
  void SetRepairedEntries(const CRegistryItemListEx& entries);

  CErrorListEx* Errors = nullptr;
  std::atomic<std::uint8_t> Running{0};
  std::int32_t CurrentSection = 0;
  bool KeepEntry = false;
  std::wstring RootKeyName;
  std::uint32_t RootKey = 0;
  std::int32_t SectionOrdinal = 0;
  CFileFinder Finder;

 private:
  static std::wstring LocationKey(const CRegistryItem& item);

  ScanObserver* observer_;
  ScanPacing* pacing_;
  SectionCounters* counters_;
  std::unordered_set<std::wstring> repaired_;
  std::wstring progress_;  // the text of the last progress report, its room kept for the next
};

}  // namespace orvane
