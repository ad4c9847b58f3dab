#pragma once
// The startup manager without its window: controls, texts and places, the row texts of the
// start-up list, and the removal of the entry the user chose with the message it ends with.
#include <string>
#include <vector>

#include "engine/startup_manager.h"
#include "ui/logic/list_window_parts.h"

namespace orvane {

namespace startup_ids {
constexpr int kList = 1024, kRemove = 1026, kTitle = 1059, kClose = 1124;
}  // namespace startup_ids

extern const wchar_t kStartupCaption[];      // "Manage Windows Startup"
extern const wchar_t kStartupNoSelection[];  // "Please first select an item to be removed."
extern const wchar_t kStartupRemoved[];      // "The selected application has been removed ..."

// Outer size of the window; it is centred as if it were kStartupPlaceHeight high.
constexpr int kStartupWidth = 528, kStartupHeight = 481, kStartupPlaceHeight = 461;

// Title, the list, and the buttons in Tab order.
const std::vector<WindowControl>& StartupWindowControls();
const std::vector<ListColumn>& StartupListColumns();  // "Program", "File Name", "Location"

// The texts of one row, in column order: value name, command, root name + "\" + key.
std::vector<std::wstring> StartupRowTexts(const CRegistryItem& item);

// The message a removal ends with.
std::wstring StartupRemovalMessage(StartupRemoval outcome);

// The rows shown and the removal of the one the user selected. The rows are what the window
// read when it last filled the list; a removal finds its entry again by identity, not by the
// row's number, since another program may have changed the Run keys meanwhile.
class CStartupRows {
 public:
  explicit CStartupRows(StartupManager& manager) : manager_(manager) {}

  // Reads the Run keys again (opening the window, and after every removal).
  void Reload();
  const CRegistryItemListEx& Rows() const { return rows_; }

  struct Press {
    std::wstring message;  // always one
    bool reloaded = false;  // the rows were read again: the window refills its list
    StartupRemovalResult removal;
  };
  // Removes the entry of the selected row (-1: none selected, which only asks for a choice).
  Press Remove(int selected_row);

 private:
  StartupManager& manager_;
  CRegistryItemListEx rows_;
};

}  // namespace orvane
