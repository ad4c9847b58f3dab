#pragma once
// The uninstall manager without its window: controls, texts and places, the columns and row
// texts of the program list, and the uninstall of the program the user chose with the
// message it ends with.
#include <functional>
#include <string>
#include <vector>

#include "engine/uninstall_manager.h"
#include "ui/logic/list_window_parts.h"

namespace orvane {

namespace uninstall_ids {
constexpr int kList = 1024, kUninstall = 1026, kTitle = 1059, kClose = 1124;
}  // namespace uninstall_ids

extern const wchar_t kUninstallCaption[];      // "Manage Windows Uninstall"
extern const wchar_t kUninstallNoSelection[];  // "Please first select an item to be uninstall."
extern const wchar_t kUninstallRemoved[];      // "The selected application has been successfully removed ..."
extern const wchar_t kUninstallNotRun[];       // "The selected application has not been updated from Orvane."
// A per-user entry's uninstaller started with the user's own rights.
extern const wchar_t kUninstallStartedAsUser[];
// A per-user entry that could not be started with the user's own rights (the command follows).
extern const wchar_t kUninstallNeedsUserAccount[];
// An uninstaller on a network drive or share (the command follows).
extern const wchar_t kUninstallOnNetwork[];

// Outer size of the window; it is centred as if it were kUninstallPlaceHeight high.
constexpr int kUninstallWidth = 528, kUninstallHeight = 481, kUninstallPlaceHeight = 461;

// Title, the list, and the buttons in Tab order.
const std::vector<WindowControl>& UninstallWindowControls();
// "Program", "Publisher", "Size", then the three one-pixel columns that carry the key name,
// the uninstall command and the key, which the user cannot widen.
const std::vector<ListColumn>& UninstallListColumns();
constexpr int kUninstallSizeColumn = 2, kFirstHiddenUninstallColumn = 3;

// The texts of one row, in column order.
std::vector<std::wstring> UninstallRowTexts(const UninstallProgram& program);

// The message an uninstall ends with.
std::wstring UninstallMessage(const UninstallRun& run);

// The rows shown (in the list's order) and the uninstall of the one the user selected.
class CUninstallRows {
 public:
  explicit CUninstallRows(UninstallManager& manager) : manager_(manager) {}

  // Reads the Uninstall keys again (opening the window, and after every uninstall).
  void Reload();
  const std::vector<UninstallProgram>& Rows() const { return rows_; }

  struct Press {
    std::wstring message;   // always one
    bool reloaded = false;  // the rows were read again: the window refills its list
    UninstallRun run;
  };
  // Runs the uninstaller of the selected row (-1: none selected, which only asks for a
  // choice) and waits for it, calling `while_waiting` between short waits.
  Press Uninstall(int selected_row, const std::function<void()>& while_waiting);

 private:
  UninstallManager& manager_;
  std::vector<UninstallProgram> rows_;
};

}  // namespace orvane
