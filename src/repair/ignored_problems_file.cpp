/*
 * Manages the ignored-problems file when a scan's list may not cover every section. Each rewrite
 * first gathers the file's lines for uncovered sections through LinesOutsideTheList and only then
 * adds what the list contributes. MoveProblemsToIgnored moves problems from the list into the
 * file, and ClearIgnoredProblemsFile drops only the lines of covered sections.
 * ReadIgnoredProblemsFile loads the file into the list and marks every section covered, and
 * AppendIgnoredLines adds single-record lines at the end. The rewriting functions set
 * IgnoredErrorsCount to the number of lines written, and the appending one raises it.
 */
#include "repair/ignored_problems_file.h"

#include <algorithm>

#include "core/data_file.h"
#include "core/file_services.h"
#include "core/settings.h"
#include "base/text.h"
#include "base/utf16.h"
#include "repair/record_reader.h"
#include "scan/error_line.h"
#include "scan/scan_plan.h"

namespace orvane {

const wchar_t kIgnoredProblemsFileName[] = L"unresolvederrors.dat";
const wchar_t kIgnoredCountSetting[] = L"IgnoredErrorsCount";

std::wstring IgnoredProblemsFilePath(FilePort& files) { return AppDataFolder(files) + L"\\" + kIgnoredProblemsFileName; }

std::int32_t IgnoredErrorsCount(RegistryPort& reg) { return ReadDecimal(GetSetting(reg, kIgnoredCountSetting)); }

// A section keeps entries when any Begin step of its plan has the keep flag; numbers out of range
// give false, so callers may pass unchecked sections.
bool SectionKeepsEntries(int section) {
  if (section < 0 || section >= kSectionCount) return false;
  for (const ScanStep& step : PlanOfSection(section).steps)
    if (step.kind == StepKind::Begin && step.keep) return true;
  return false;
}

namespace {

// The lines of the file whose sections the list does not cover, each with its terminator:
// a scan that never looked at a section, or was stopped in it, leaves its kept problems be.
// A line that cannot be read for sure has no section to judge by and goes, as it would on
// loading.
std::vector<std::wstring> LinesOutsideTheList(const SectionCounters& counters, FilePort& files) {
  std::vector<std::wstring> kept;
  bool all_covered = true;
  // When every section is covered nothing from the file survives, so the file is not even read.
  for (int s = 0; s < kSectionCount; ++s) all_covered = all_covered && counters[s].Covered.load();
  std::wstring text;
  if (all_covered || !ReadDataFile(files, IgnoredProblemsFilePath(files), &text)) return kept;
  bool torn = false;
  for (const std::wstring& record : SplitRecordsChecked(text, &torn)) {
    CError problem;
    // Records that do not read, or name a section out of range, are dropped rather than kept.
    if (!ReadProblemLine(record, &problem) || problem.Section < 0 || problem.Section >= kSectionCount) continue;
    // The split strips the terminator, so it is added back to make each string a whole line ready
    // for concatenation.
    if (!counters[problem.Section].Covered.load()) kept.push_back(record + kRecordDelimiter);
  }
  return kept;
}

}  // namespace

std::int32_t MoveProblemsToIgnored(ScanResults results, FilePort& files, RegistryPort& reg,
                                      const std::function<bool(std::size_t)>& stays) {
  EnsureFolder(files, AppDataFolder(files));
  const std::vector<std::wstring> outside = LinesOutsideTheList(results.counters, files);
  std::wstring text;
  for (const std::wstring& line : outside) text += line;
  std::vector<bool> moves(results.list.Count(), false);
  std::int32_t moved = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (stays(i)) continue;
    CError problem = results.list.At(i);
    // The problem counts as Ignored and leaves the list even when its line is skipped below.
    results.counters[problem.Section].Ignored.fetch_add(1);
    moves[i] = true;
    std::wstring line = KeptProblemLine(problem);
    // An empty line means the problem would not read back as itself: it leaves the list unwritten
    // and does not count in moved.
    if (line.empty()) continue;
    // A section stopped part-way may list again what the file still keeps for it.
    if (!results.counters[problem.Section].Covered.load() &&
        std::find(outside.begin(), outside.end(), line) != outside.end())
      continue;
    text += line;
    ++moved;
  }
  WriteDataFile(files, IgnoredProblemsFilePath(files), text);
  // Removal follows the write and uses every set flag, so unwritten and duplicate problems also
  // leave the list.
  results.list.Remove(moves);
  // Example: two lines kept for an uncovered section plus three written problems set the count to
  // 5, while the call returns 3.
  SetSetting(reg, kIgnoredCountSetting, Decimal(moved + static_cast<std::int32_t>(outside.size())));
  return moved;
}

void ClearIgnoredProblemsFile(ScanResults results, FilePort& files, RegistryPort& reg) {
  std::wstring path = IgnoredProblemsFilePath(files);
  const std::vector<std::wstring> outside = LinesOutsideTheList(results.counters, files);
  // With lines to keep, the file is rewritten to just those; otherwise it is deleted when present.
  if (!outside.empty()) {
    std::wstring text;
    for (const std::wstring& line : outside) text += line;
    WriteDataFile(files, path, text);
  } else if (PathExists(files, AppDataFolder(files)) && PathExists(files, path)) {
    files.RemoveFile(path);
  }
  SetSetting(reg, kIgnoredCountSetting, Decimal(static_cast<std::int64_t>(outside.size())));
}

LoadedProblems ReadIgnoredProblemsFile(ScanResults results, FilePort& files) {
  results.counters.Reset();
  results.list.Clear();
  LoadedProblems result;
  EnsureFolder(files, AppDataFolder(files));
  std::wstring text;
  // On a missing or unreadable file this returns before the sections are marked covered, so a
  // later move still keeps the uncovered sections' lines.
  if (!ReadDataFile(files, IgnoredProblemsFilePath(files), &text)) return result;
  bool torn = false;
  for (const std::wstring& line : SplitRecordsChecked(text, &torn)) {
    CError problem;
    if (!ReadProblemLine(line, &problem)) {
      ++result.set_aside;
      continue;
    }
    problem.KeepEntry = SectionKeepsEntries(problem.Section);
    results.counters[problem.Section].Found.fetch_add(1);
    results.list.Add(std::move(problem));
    ++result.loaded;
  }
  if (torn) ++result.set_aside;
  // The list now holds every kept problem: moving it back rewrites the whole file.
  for (int s = 0; s < kSectionCount; ++s) results.counters[s].Covered.store(true);
  return result;
}

void AppendIgnoredLines(FilePort& files, RegistryPort& reg, const std::vector<std::wstring>& lines) {
  std::wstring text;
  std::int64_t kept = 0;
  for (const std::wstring& line : lines) {
    // IsSingleRecord turns away "" and any line holding extra terminators, so each accepted line
    // adds exactly one record.
    if (!IsSingleRecord(line)) continue;
    text += line;
    ++kept;
  }
  // When no line passes, neither the folder, the file nor the setting is touched.
  if (kept == 0) return;
  EnsureFolder(files, AppDataFolder(files));
  files.AppendFile(IgnoredProblemsFilePath(files), EncodeUtf16le(text));
  // Only the accepted lines are added, so the count matches the records appended rather than
  // lines.size().
  SetSetting(reg, kIgnoredCountSetting, Decimal(static_cast<std::int64_t>(IgnoredErrorsCount(reg)) + kept));
}

}  // namespace orvane
