#include "repair/ignored_problems_file.h"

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

bool SectionKeepsEntries(int section) {
  if (section < 0 || section >= kSectionCount) return false;
  for (const ScanStep& step : PlanOfSection(section).steps)
    if (step.kind == StepKind::Begin && step.keep) return true;
  return false;
}

std::int32_t MoveProblemsToIgnored(ScanResults results, FilePort& files, RegistryPort& reg,
                                      const std::function<bool(std::size_t)>& stays) {
  EnsureFolder(files, AppDataFolder(files));
  std::vector<bool> moves(results.list.Count(), false);
  std::wstring text;
  std::int32_t moved = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (stays(i)) continue;
    CError problem = results.list.At(i);
    results.counters[problem.Section].Ignored.fetch_add(1);
    moves[i] = true;
    std::wstring line = KeptProblemLine(problem);
    if (line.empty()) continue;
    text += line;
    ++moved;
  }
  WriteDataFile(files, IgnoredProblemsFilePath(files), text);
  results.list.Remove(moves);
  SetSetting(reg, kIgnoredCountSetting, Decimal(moved));
  return moved;
}

void ClearIgnoredProblemsFile(FilePort& files, RegistryPort& reg) {
  std::wstring path = IgnoredProblemsFilePath(files);
  if (PathExists(files, AppDataFolder(files)) && PathExists(files, path)) files.RemoveFile(path);
  SetSetting(reg, kIgnoredCountSetting, Decimal(0));
}

LoadedProblems ReadIgnoredProblemsFile(ScanResults results, FilePort& files) {
  results.counters.Reset();
  results.list.Clear();
  LoadedProblems result;
  EnsureFolder(files, AppDataFolder(files));
  std::wstring text;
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
  return result;
}

void AppendIgnoredLines(FilePort& files, RegistryPort& reg, const std::vector<std::wstring>& lines) {
  std::wstring text;
  std::int64_t kept = 0;
  for (const std::wstring& line : lines) {
    if (!IsSingleRecord(line)) continue;
    text += line;
    ++kept;
  }
  if (kept == 0) return;
  EnsureFolder(files, AppDataFolder(files));
  files.AppendFile(IgnoredProblemsFilePath(files), EncodeUtf16le(text));
  SetSetting(reg, kIgnoredCountSetting, Decimal(static_cast<std::int64_t>(IgnoredErrorsCount(reg)) + kept));
}

}  // namespace orvane
