#pragma once
// Base of the checker tests: a running scan context that collects problems into its own
// list, as the scan thread's context does, without a thread or pauses.
#include <string>
#include <vector>

#include "core/registry_item.h"
#include "scan/error_list.h"
#include "scan/scan_context.h"
#include "scan/scan_pacing.h"
#include "support/engine_test.h"

namespace orvane_test {

class CheckerTest : public EngineTest {
 protected:
  CheckerTest() {
    context.Errors = &errors;
    context.Running.store(1);
  }

  void Begin(orvane::RegKeyHandle root, int section, bool keep = false, int ordinal = 0) {
    context.BeginSection(orvane::RootKeyName(static_cast<std::uint32_t>(root)),
                         static_cast<std::uint32_t>(root), section, ordinal, keep);
  }

  // Copies of the problems found so far, in list order.
  std::vector<orvane::CError> Problems() const {
    std::vector<orvane::CError> out;
    for (std::size_t i = 0; i < errors.Count(); ++i) out.push_back(errors.At(i));
    return out;
  }
  // The problems about values or keys at or below one key path (the real registry under
  // Wine holds entries of its own beside the planted ones).
  std::vector<orvane::CError> ProblemsUnder(const std::wstring& key_path) const {
    std::vector<orvane::CError> out;
    for (orvane::CError& e : Problems())
      if (e.Item.SubKey == key_path || e.Item.SubKey.rfind(key_path + L"\\", 0) == 0) out.push_back(std::move(e));
    return out;
  }
  std::vector<std::wstring> ProgressTexts() {
    std::vector<std::wstring> out;
    for (const auto& m : observer.Reports())
      if (m.what == orvane::Report::ScanProgress) out.push_back(m.text);
    return out;
  }

  orvane::NoPacing pacing;
  orvane::SectionCounters counters;
  orvane::CErrorListEx errors;
  orvane::CScanContext context{observer, pacing, counters, files()};
};

}  // namespace orvane_test
