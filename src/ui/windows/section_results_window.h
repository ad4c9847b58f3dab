#pragma once
// The section window: the problems of one section of the results, one by one, for choosing
// them by hand. It works on the results list's items directly; Save (or the close box) keeps
// what was changed, Cancel and Escape put back the choice the items had when it opened. Under
// the list, the current item's path or reason is shown whole.
#include <windows.h>

#include <cstddef>
#include <optional>

#include "scan/error_list.h"
#include "ui/logic/results_list.h"
#include "ui/logic/section_window.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/section_result_list.h"

namespace orvane {

namespace section_ids {
constexpr int kSave = 1129, kCancel = 1052, kTitle = 2301, kCount = 2302, kHint = 2303, kList = 2304,
              kDetails = 2305;
}  // namespace section_ids

class CSectionResultDialog : public CFlowDialog {
 public:
  // Opens over `owner` with the problems of row `row` of the results; their texts are read
  // from `list`. The results must outlive the window.
  bool Open(HWND owner, const CErrorListEx& list, ResultsList& results, std::size_t row, Closed closed);
  CSectionResultsContainer& List() { return list_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override;  // as Save
  void OnEscape() override;        // as Cancel

 private:
  const CErrorListEx* problems_ = nullptr;
  std::optional<SectionWindow> window_;
  CSectionResultsContainer list_;
  CXColorStatic* details_ = nullptr;
};

}  // namespace orvane
