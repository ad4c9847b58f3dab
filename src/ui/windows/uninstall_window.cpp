#include "ui/windows/uninstall_window.h"

#include <commctrl.h>


namespace orvane {
namespace {

// Posted to itself once a column drag has ended and the header has taken its new widths.
// (WM_APP + 1 is the skinned controls' backdrop request to their parent.)
constexpr UINT WM_NARROW_DATA_COLUMNS = WM_APP + 21;

}  // namespace

bool CManageUninstallDialog::Open(HWND owner, Closed closed) {
  return CFlowDialog::Open(owner, kUninstallCaption, kUninstallWidth, kUninstallHeight, kUninstallPlaceHeight,
                           std::move(closed));
}

void CManageUninstallDialog::Build() {
  BuildControls(UninstallWindowControls(), uninstall_ids::kTitle, uninstall_ids::kList, UninstallListColumns());
  AlignSizesRight();
  rows_.Reload();
  Fill();
  SetFocus(list_.hwnd());
}

void CManageUninstallDialog::Fill() {
  std::vector<std::vector<std::wstring>> rows;
  for (const UninstallProgram& program : rows_.Rows()) rows.push_back(UninstallRowTexts(program));
  ShowRows(rows);
  // The list widens columns to their texts; the data columns stay one pixel wide.
  KeepHiddenColumnsNarrow();
}

void CManageUninstallDialog::AlignSizesRight() {
  LVCOLUMNW column{};
  column.mask = LVCF_FMT;
  column.fmt = LVCFMT_RIGHT;
  SendMessageW(list_.hwnd(), LVM_SETCOLUMNW, kUninstallSizeColumn, reinterpret_cast<LPARAM>(&column));
}

void CManageUninstallDialog::KeepHiddenColumnsNarrow() {
  for (int column = kFirstHiddenUninstallColumn; column < static_cast<int>(UninstallListColumns().size()); ++column)
    SendMessageW(list_.hwnd(), LVM_SETCOLUMNWIDTH, column, 1);
}

void CManageUninstallDialog::PaintWhileWaiting() {
  MSG msg;
  // Bounded: a window that never validates itself must not keep the wait from its next look.
  for (int i = 0; i < 64 && PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) DispatchMessageW(&msg);
}

void CManageUninstallDialog::OnCommand(int id) {
  using namespace uninstall_ids;
  if (id == kClose) {
    EndWith(IDCANCEL);
  } else if (id == kUninstall) {
    CUninstallRows::Press press = rows_.Uninstall(list_.SelectedRow(), &PaintWhileWaiting);
    if (press.reloaded) Fill();
    Prompt(press.message, MB_OK | MB_ICONEXCLAMATION);
  }
}

LRESULT CManageUninstallDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NOTIFY && list_.hwnd()) {
    const auto* header = reinterpret_cast<const NMHEADERW*>(lparam);
    // The columns that only carry data cannot be widened by dragging their dividers.
    if (header->hdr.code == HDN_BEGINTRACKW && header->iItem >= kFirstHiddenUninstallColumn) return TRUE;
    if (header->hdr.code == HDN_ENDTRACKW || header->hdr.code == HDN_DIVIDERDBLCLICKW) {
      PostMessageW(hwnd(), WM_NARROW_DATA_COLUMNS, 0, 0);
      return 0;
    }
  }
  if (msg == WM_NARROW_DATA_COLUMNS) {
    KeepHiddenColumnsNarrow();
    return 0;
  }
  return CListToolDialog::Handle(msg, wparam, lparam);
}

}  // namespace orvane
