#include "scan/scan_context.h"

namespace orvane {

CScanContext::CScanContext(ScanObserver& observer, ScanPacing& pacing, SectionCounters& counters,
                           FilePort& files)
    : Finder(files), observer_(&observer), pacing_(&pacing), counters_(&counters) {}

void CScanContext::BeginSection(const std::wstring& root_key_name, std::uint32_t root_key,
                                std::int32_t section, std::int32_t ordinal, bool keep) {
  RootKeyName = root_key_name;
  RootKey = root_key;
  CurrentSection = section;
  SectionOrdinal = ordinal;
  KeepEntry = keep;
  if (IsRunning()) observer_->SectionBegun(section, ordinal);
}

void CScanContext::BeginOwnSection(std::int32_t section, std::int32_t ordinal) {
  CurrentSection = section;
  SectionOrdinal = ordinal;
  if (IsRunning()) observer_->SectionBegun(section, ordinal);
}

void CScanContext::ReportProgress(const std::wstring& path) {
  if (!IsRunning()) return;
  // The file sections report the path alone; the registry sections prefix the root key.
  const auto section = static_cast<Section>(CurrentSection);
  const bool bare = section == Section::ProgramShortcuts || section == Section::WindowsTemp ||
                    section == Section::WindowsLogFiles || section == Section::TempFiles;
  if (!bare) progress_.assign(RootKeyName).append(1, L'\\').append(path);
  pacing_->AtProgressReport();
  if (Running.load() == 1 && !observer_->ScanProgress(bare ? path : progress_)) {
    Running.store(0);  // out of memory: end the scan without claiming it completed
  }
}

void CScanContext::AddError(std::wstring_view reason, std::wstring_view title, const CRegistryItem& item,
                            std::wstring_view file_path, std::int32_t error_type) {
  if (!IsRunning() || Errors == nullptr) return;
  if (!repaired_.empty() && repaired_.count(LocationKey(item))) return;
  (*counters_)[CurrentSection].Found.fetch_add(1);
  // Packed straight from the parts: no record is made in between.
  Errors->Add(ProblemFields{error_type, CurrentSection, KeepEntry, &item, file_path, reason, title});
  if (Running.load() == 1) observer_->ProblemFound(CurrentSection, SectionOrdinal);
}

void CScanContext::EndSection() {
  // A stopped scan still runs its end steps, but there is nothing left to pace for.
  if (IsRunning()) pacing_->AtSectionEnd();
  if (IsRunning()) observer_->SectionEnded(CurrentSection, SectionOrdinal);
}

std::wstring CScanContext::LocationKey(const CRegistryItem& item) {
  std::wstring key = std::to_wstring(item.RootKey);
  key += L'\x1';
  key += item.SubKey;
  key += L'\x1';
  key += item.ValueName;
  return key;
}

void CScanContext::SetRepairedEntries(const CRegistryItemListEx& entries) {
  repaired_.clear();
  for (const auto& item : entries) repaired_.insert(LocationKey(item));
}

}  // namespace orvane
