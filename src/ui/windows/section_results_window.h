#pragma once
// The section window: the problems of one section of the results, one by one, for choosing
// them by hand. It works on the results list's items directly; Save (or closing the window)
// keeps what was changed, Cancel puts back the choice the items had when it opened.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scan/error_list.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/section_result_list.h"

namespace orvane {

namespace section_ids {
constexpr int kSave = 1129, kCancel = 1052, kTitle = 2301, kCount = 2302, kHint = 2303, kList = 2304;
}  // namespace section_ids

class CSectionResultDialog : public CFlowDialog {
 public:
  bool Open(HWND owner, const CErrorListEx& list, CScanResultInfo* first, std::int32_t count,
            const std::wstring& title, Closed closed);
  CSectionResultsContainer& List() { return list_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  void OnCloseRequest() override { EndWith(IDOK); }  // as Save

 private:
  const CErrorListEx* problems_ = nullptr;
  CScanResultInfo* first_ = nullptr;
  std::int32_t count_ = 0;
  std::wstring title_;
  std::vector<std::uint8_t> saved_;
  CSectionResultsContainer list_;
};

}  // namespace orvane
