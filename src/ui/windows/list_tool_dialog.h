#pragma once
// Base of the tool windows that show one list of what is on the machine and act on the row
// the user selects (the startup and the uninstall managers): a header band, the title, the
// list and the buttons, built from the window's table, and the list filled from row texts.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/logic/list_window_parts.h"
#include "ui/windows/flow_dialog.h"
#include "ui/windows/report_list.h"

namespace orvane {

class CListToolDialog : public CFlowDialog {
 public:
  CReportList& List() { return list_; }

 protected:
  // The control of `title_id` becomes the title, that of `list_id` the list with `columns`;
  // every other control a button.
  void BuildControls(const std::vector<WindowControl>& controls, int title_id, int list_id,
                     const std::vector<ListColumn>& columns);
  // Replaces the list's rows, with one repaint for the whole list however long.
  void ShowRows(const std::vector<std::vector<std::wstring>>& rows);

  CReportList list_;
};

}  // namespace orvane
