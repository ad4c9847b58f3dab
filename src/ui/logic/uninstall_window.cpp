/*
 * Holds the uninstall window's texts, control places and list columns, and drives one uninstall.
 * CUninstallRows keeps the programs last read from the manager. Uninstall checks the selected
 * index, hands that program and the wait callback to the manager, and turns the returned run into
 * a message through kOutcomeTexts. The rows are read again only after an uninstall that ended;
 * otherwise the list keeps what it showed.
 */
#include "ui/logic/uninstall_window.h"

namespace orvane {

const wchar_t kUninstallCaption[] = L"Manage Windows Uninstall";
const wchar_t kUninstallNoSelection[] = L"Please first select an item to be uninstall.";
const wchar_t kUninstallRemoved[] = L"The selected application has been successfully removed from Orvane.";
const wchar_t kUninstallNotRun[] = L"The selected application has not been updated from Orvane.";
const wchar_t kUninstallStartedAsUser[] =
    L"The selected application was installed for your account only, so its uninstaller has been started with "
    L"your own rights, not with the administrator rights Orvane runs with. Orvane cannot tell when it ends: "
    L"once it has finished, open this window again to see what is still installed.";
const wchar_t kUninstallNeedsUserAccount[] =
    L"The selected application was installed for your account only, and any program you run can change its "
    L"uninstall command, so Orvane, which runs with administrator rights, does not start it, and it could not "
    L"start it with your own rights. Nothing has been started. Uninstall the application from your own account "
    L"instead: open Programs and Features (or Apps in Settings) and remove it there. Its command is:\n";
const wchar_t kUninstallOnNetwork[] =
    L"The program that uninstalls the selected application is on a network drive or share. Orvane does not "
    L"start programs from the network, so nothing has been started. Uninstall the application from Programs "
    L"and Features instead. Its command is:\n";

namespace {

struct OutcomeText {
  UninstallOutcome outcome;
  const wchar_t* text;
  // When true, UninstallMessage appends the run's command line to the text; each such text ends in
  // ":\n", so the command stands on its own line.
  bool names_command;  // the command follows the text, as the entry gives it
};
// One row per outcome, searched in order; NoCommand and NotStarted both show kUninstallNotRun.
constexpr OutcomeText kOutcomeTexts[] = {
    {UninstallOutcome::Ended, kUninstallRemoved, false},
    {UninstallOutcome::NoCommand, kUninstallNotRun, false},
    {UninstallOutcome::NotStarted, kUninstallNotRun, false},
    {UninstallOutcome::ProgramMissing,
     L"The program that uninstalls the selected application was not found, so nothing has been started:\n", true},
    {UninstallOutcome::StartedAsUser, kUninstallStartedAsUser, false},
    {UninstallOutcome::NoUserShell, kUninstallNeedsUserAccount, true},
    {UninstallOutcome::OnNetwork, kUninstallOnNetwork, true},
};

}  // namespace

const std::vector<WindowControl>& UninstallWindowControls() {
  using namespace uninstall_ids;
  // Built once on the first call; every later call returns the same vector.
  static const std::vector<WindowControl> controls = {
      {kTitle, {30, 25, 300, 31}, L"UNINSTALL PROGRAMS"},
      {kList, {25, 75, 474, 330}, nullptr},
      {kUninstall, {290, 420, 118, 21}, L"Uninstall"},
      {kClose, {418, 420, 81, 21}, L"Close"},
  };
  return controls;
}

const std::vector<ListColumn>& UninstallListColumns() {
  // The publisher takes the room the others leave (more than its 100 pixels), and the size
  // has room for "9999.99 MB" (right-aligned), so that neither is cut where the list has room for it.
  static const std::vector<ListColumn> columns = {{L"Program", 200}, {L"Publisher", 0},  {L"Size", 90},
                                                  {L"Display Name", 1}, {L"Uninstall", 1}, {L"Location", 1}};
  return columns;
}

std::vector<std::wstring> UninstallRowTexts(const UninstallProgram& program) {
  return {program.name, program.publisher, program.size, program.key_name, program.uninstall, program.location};
}

std::wstring UninstallMessage(const UninstallRun& run) {
  for (const OutcomeText& row : kOutcomeTexts) {
    if (row.outcome != run.outcome) continue;
    // For ProgramMissing with command line X, the message is the "was not found" sentence, a
    // newline, then X exactly as the run holds it.
    return row.names_command ? row.text + run.command_line : row.text;
  }
  // An outcome that has no row still gets a message: the not-run text.
  return kUninstallNotRun;
}

void CUninstallRows::Reload() { rows_ = manager_.Programs(); }

CUninstallRows::Press CUninstallRows::Uninstall(int selected_row, const std::function<void()>& while_waiting) {
  Press press;
  // Rejects -1 and any index at or past rows_.size() (for example 3 when three rows are held): the
  // manager is not called, and reloaded stays false.
  if (selected_row < 0 || static_cast<std::size_t>(selected_row) >= rows_.size()) {
    press.message = kUninstallNoSelection;
    return press;
  }
  press.run = manager_.Uninstall(rows_[static_cast<std::size_t>(selected_row)], while_waiting);
  press.message = UninstallMessage(press.run);
  // Only an uninstall that ended rereads the Uninstall keys. For StartedAsUser the uninstaller may
  // still be running, and its message asks the user to open the window again instead.
  if (press.run.outcome == UninstallOutcome::Ended) {
    Reload();
    press.reloaded = true;
  }
  return press;
}

}  // namespace orvane
