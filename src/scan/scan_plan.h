#pragma once
// What the scan does in each section, as data: begin steps, checks with their keys, and how
// the section ends. Checkers plug into the slots of ScanCheckers by kind.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "platform/registry_port.h"
#include "scan/browser.h"

namespace orvane {

class CScanContext;

enum class StepKind {
  Begin,             // BeginSection(root, section, ordinal, keep)
  BeginOwn,          // a junk or browser scanner's own begin (section, ordinal rule below)
  EndSection,
  ValuePathCheck,
  ValueNamePathCheck,
  KeyTreeValueCheck,
  SharedDllCheck,
  EmptyKeyCheck,
  ActiveXAppIdCheck,
  ActiveXTypeLibCheck,
  MruCheck,
  TypedUrlCheck,
  ShortcutScan,
  LogFileScan,
  TempFolderScan,
  RecycleBinScan,
  CookieCleaner,
  HistoryCleaner,
  CacheCleaner,
  TypedUrlCleaner,
  FormHistoryCleaner,
};
constexpr int kStepKindCount = static_cast<int>(StepKind::FormHistoryCleaner) + 1;

enum class OrdinalRule { Count, SectionNumber };

struct ScanStep {
  StepKind kind;
  RegKeyHandle root = 0;       // Begin and registry checks
  const wchar_t* path = L"";   // key path or folder text
  bool keep = false;           // Begin
  std::optional<Browser> browser;  // runs only when that browser is selected; none: always
  int flag = 0;                // temp-folder flag, form-history flag
  OrdinalRule ordinal = OrdinalRule::Count;  // BeginOwn
};

struct SectionPlan {
  std::vector<ScanStep> steps;
  bool common_end;  // one more EndSection after the steps
};

const SectionPlan& PlanOfSection(int section);

// The thirteen most-recently-used lists (below HKEY_CURRENT_USER) of the MRU section.
extern const wchar_t* const kMruKeys[13];

// What a checker gets: the context, the ports of the scan, the step (keys, flags, browser),
// the section and ordinal.
struct StepCall {
  CScanContext& context;
  const Ports& ports;
  const ScanStep& step;
  int section;
  int ordinal;
};
using Checker = std::function<void(const StepCall&)>;

// Slots by step kind; an empty slot does nothing, so a section whose checkers are not
// installed runs only its begin and end steps.
class ScanCheckers {
 public:
  void Install(StepKind kind, Checker checker) { slots_[static_cast<int>(kind)] = std::move(checker); }
  const Checker& Of(StepKind kind) const { return slots_[static_cast<int>(kind)]; }

 private:
  Checker slots_[kStepKindCount];
};

}  // namespace orvane
