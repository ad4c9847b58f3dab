/*
 * Keeps the engine's scan list and the ignored-problems data file in step, with the
 * IgnoredErrorsCount setting following each change. Problems taken out of the list are written to
 * the file, the file can be loaded back into the list, and the file can be removed. MoveProblems
 * serves both ignore entry points, which differ only in the predicate that picks the list
 * positions that stay. MoveProblems replaces the file's contents, while KeepUnresolvedLines adds
 * lines to its end.
 */
#include "repair/ignored_problems.h"

#include "core/data_file.h"
#include "core/engine.h"
#include "core/file_services.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/utf16.h"
#include "repair/record_reader.h"
#include "scan/error_line.h"
#include "scan/scan_plan.h"

namespace orvane {
namespace {

// The check lets an engine with no listener attached skip the call.
void NotifyCountChanged(CPelluraEngine& engine) {
  // The main window's RefreshProblemCount is attached here.
  if (engine.ProblemCountChanged) engine.ProblemCountChanged();
}

// A problem moves when stays(i) is false: it counts as Ignored in its section, adds its line to
// the file text and leaves the list. Example: three problems with stays true only at 1 move
// positions 0 and 2, return 2 and set the count to 2.
template <typename Stays>
std::int32_t MoveProblems(CPelluraEngine& engine, Stays stays) {
  FilePort& files = *engine.ports().files;
  EnsureFolder(files, AppDataFolder(files));
  CErrorListEx& list = engine.ScanList();
  // One flag per position, so Remove drops every moved problem in one call after the loop instead
  // of shifting indices during it.
  std::vector<bool> moves(list.Count(), false);
  std::wstring text;
  std::int32_t moved = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (stays(i)) continue;
    ListedError problem = list.At(i);
    engine.Counters()[problem.Section].Ignored.fetch_add(1);
    text += ToLine(problem);
    moves[i] = true;
    ++moved;
  }
  // The whole file is replaced, so lines kept there before are gone unless their problems are
  // still in the list.
  WriteDataFile(files, UnresolvedFilePath(files), text);
  list.Remove(moves);  // discards the moved problems
  // The count is set to this call's total, not added to the old one, matching the rewritten file.
  SetSetting(*engine.ports().registry, kIgnoredCountSetting, Decimal(moved));
  NotifyCountChanged(engine);
  return moved;
}

}  // namespace

const wchar_t kUnresolvedFileName[] = L"unresolvederrors.dat";
const wchar_t kIgnoredCountSetting[] = L"IgnoredErrorsCount";

std::wstring UnresolvedFilePath(FilePort& files) { return AppDataFolder(files) + L"\\" + kUnresolvedFileName; }

std::int32_t IgnoredErrorsCount(RegistryPort& reg) { return ReadDecimal(GetSetting(reg, kIgnoredCountSetting)); }

bool SectionKeepsEntries(int section) {
  if (section < 0 || section >= kSectionCount) return false;
  for (const ScanStep& step : PlanOfSection(section).steps)
    if (step.kind == StepKind::Begin && step.keep) return true;
  return false;
}

std::int32_t IgnoreUnselectedProblems(CPelluraEngine& engine, const std::vector<bool>& selection) {
  // A position past the end of selection counts as unselected and moves. Example: four problems
  // with selection {true,false} move positions 1, 2 and 3.
  return MoveProblems(engine, [&selection](std::size_t i) { return i < selection.size() && selection[i]; });
}

std::int32_t IgnoreAllProblems(CPelluraEngine& engine) {
  return MoveProblems(engine, [](std::size_t) { return false; });
}

void ClearIgnoredProblems(CPelluraEngine& engine) {
  FilePort& files = *engine.ports().files;
  std::wstring path = UnresolvedFilePath(files);
  if (PathExists(files, AppDataFolder(files)) && PathExists(files, path)) files.RemoveFile(path);
  SetSetting(*engine.ports().registry, kIgnoredCountSetting, Decimal(0));
  NotifyCountChanged(engine);
}

LoadedProblems LoadIgnoredProblems(CPelluraEngine& engine) {
  // Reset comes first, so a missing or unreadable file leaves an empty list and zero counters.
  engine.Counters().Reset();
  engine.ScanList().Clear();
  LoadedProblems result;
  FilePort& files = *engine.ports().files;
  EnsureFolder(files, AppDataFolder(files));
  std::wstring text;
  if (!ReadDataFile(files, UnresolvedFilePath(files), &text)) return result;
  bool torn = false;
  for (const std::wstring& line : SplitRecordsChecked(text, &torn)) {
    CError problem;
    if (!ReadProblemLine(line, &problem)) {
      ++result.set_aside;
      continue;
    }
    // The line does not carry KeepEntry, so it is derived again from the section's scan plan.
    problem.KeepEntry = SectionKeepsEntries(problem.Section);
    engine.Counters()[problem.Section].Found.fetch_add(1);
    engine.ScanList().Add(std::move(problem));
    ++result.loaded;
  }
  if (torn) ++result.set_aside;
  return result;
}

void KeepUnresolvedLines(FilePort& files, RegistryPort& reg, const std::vector<std::wstring>& lines) {
  if (lines.empty()) return;
  EnsureFolder(files, AppDataFolder(files));
  std::wstring text;
  for (const std::wstring& line : lines) text += line;
  files.AppendFile(UnresolvedFilePath(files), EncodeUtf16le(text));
  // The sum is made in 64 bits, so adding the line count to the stored count cannot overflow
  // int32.
  SetSetting(reg, kIgnoredCountSetting,
             Decimal(static_cast<std::int64_t>(IgnoredErrorsCount(reg)) + static_cast<std::int64_t>(lines.size())));
}

}  // namespace orvane
