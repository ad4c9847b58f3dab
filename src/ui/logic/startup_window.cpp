/*
 * Holds the startup window's texts, control places and list columns, and drives one removal.
 * CStartupRows keeps the rows last read from the manager. Remove checks the selected index, hands
 * that row's entry to the manager, turns the outcome into a message through kRemovalTexts, and
 * reads the rows again.
 */
#include "ui/logic/startup_window.h"

namespace orvane {

const wchar_t kStartupCaption[] = L"Manage Windows Startup";
const wchar_t kStartupNoSelection[] = L"Please first select an item to be removed.";
const wchar_t kStartupRemoved[] = L"The selected application has been removed from Windows startup successfully.";

namespace {

struct RemovalText {
  StartupRemoval outcome;
  const wchar_t* text;
};
// One row per outcome; StartupRemovalMessage returns the text of the first row that matches.
constexpr RemovalText kRemovalTexts[] = {
    {StartupRemoval::Removed, kStartupRemoved},
    {StartupRemoval::NotThere,
     L"The selected entry is no longer in the Windows startup list as shown: another program has changed it. "
     L"Nothing has been removed; the list now shows the entries as they are."},
    {StartupRemoval::NotBackedUp,
     L"The selected entry could not be backed up, so it has not been removed from Windows startup."},
    {StartupRemoval::NotRemoved, L"The selected application could not be removed from Windows startup."},
};

}  // namespace

const std::vector<WindowControl>& StartupWindowControls() {
  using namespace startup_ids;
  // Built once on the first call; every later call returns the same vector.
  static const std::vector<WindowControl> controls = {
      {kTitle, {30, 25, 300, 31}, L"MANAGE STARTUP"},
      {kList, {25, 75, 474, 330}, nullptr},
      {kRemove, {290, 420, 118, 21}, L"Remove Selected"},
      {kClose, {418, 420, 81, 21}, L"Close"},
  };
  return controls;
}

const std::vector<ListColumn>& StartupListColumns() {
  static const std::vector<ListColumn> columns = {{L"Program", 120}, {L"File Name", 165}, {L"Location", 165}};
  return columns;
}

std::vector<std::wstring> StartupRowTexts(const CRegistryItem& item) {
  return {item.ValueName, item.ValueData, StartupEntryLocation(item)};
}

std::wstring StartupRemovalMessage(StartupRemoval outcome) {
  for (const RemovalText& row : kRemovalTexts)
    if (row.outcome == outcome) return row.text;
  // An outcome without a row gives an empty message.
  return L"";
}

void CStartupRows::Reload() { rows_ = manager_.Entries(); }

CStartupRows::Press CStartupRows::Remove(int selected_row) {
  Press press;
  // Rejects -1 and any index at or past rows_.size() (for example 3 when three rows are held): the
  // manager is not called, and reloaded stays false.
  if (selected_row < 0 || static_cast<std::size_t>(selected_row) >= rows_.size()) {
    press.message = kStartupNoSelection;
    return press;
  }
  press.removal = manager_.Remove(rows_[static_cast<std::size_t>(selected_row)]);
  press.message = StartupRemovalMessage(press.removal.outcome);
  // Reread after every attempted removal, whatever its outcome, so the list shows the Run keys as
  // they are now.
  Reload();
  press.reloaded = true;
  return press;
}

}  // namespace orvane
