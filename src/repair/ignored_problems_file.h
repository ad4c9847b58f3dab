#pragma once
// "unresolvederrors.dat": the problems of the last scan that were not repaired, either left
// unselected when a repair started, closed without repairing, or failed in the repair. The
// setting IgnoredErrorsCount says how many there are; the main window shows it.
#include <functional>
#include <string>
#include <vector>

#include "platform/file_port.h"
#include "platform/registry_port.h"
#include "scan/error_list.h"
#include "scan/sections.h"

namespace orvane {

extern const wchar_t kIgnoredProblemsFileName[];   // "unresolvederrors.dat"
extern const wchar_t kIgnoredCountSetting[];  // "IgnoredErrorsCount"

std::wstring IgnoredProblemsFilePath(FilePort& files);
std::int32_t IgnoredErrorsCount(RegistryPort& reg);

// Sections whose problems a repair only records (the scan begins them with the keep flag).
bool SectionKeepsEntries(int section);

// The scan's problems and counters, as the engine keeps them.
struct ScanResults {
  CErrorListEx& list;
  SectionCounters& counters;
};

// Moves every problem for which `stays` is false from the list to the file, which is
// rewritten with them and with the lines of the sections the list does not cover (see
// SectionCounter::Covered). Each moved problem adds 1 to its section's Ignored counter.
// A problem whose line would not read back as itself (see KeptProblemLine) is taken from the
// list but not written. Returns the number written; IgnoredErrorsCount becomes that plus
// the lines kept for uncovered sections.
std::int32_t MoveProblemsToIgnored(ScanResults results, FilePort& files, RegistryPort& reg,
                                      const std::function<bool(std::size_t)>& stays);
// After a scan that found nothing: the kept problems of the sections it covered go; the file
// keeps the others (deleted when none are left) and IgnoredErrorsCount counts them.
void ClearIgnoredProblemsFile(ScanResults results, FilePort& files, RegistryPort& reg);

struct LoadedProblems {
  std::int32_t loaded = 0;
  std::int32_t set_aside = 0;  // lines that could not be read for sure: left out of the list
};
// Replaces the list by the file's problems, with all counters zeroed and then Found counted
// per section. A reloaded problem gets KeepEntry back from its section, so it is repaired
// exactly as the original would have been. Every section counts as covered then.
// IgnoredErrorsCount is not changed.
LoadedProblems ReadIgnoredProblemsFile(ScanResults results, FilePort& files);

// Adds problems a repair could not repair to the file (lines in their one-line form) and
// to IgnoredErrorsCount; lines that are not one record ("" included) are left out. Runs on the repair thread; the windows refresh their count when
// the repair completes.
void AppendIgnoredLines(FilePort& files, RegistryPort& reg, const std::vector<std::wstring>& lines);

}  // namespace orvane
