#pragma once
// The section window's list: one row per problem of a results row, with its check square,
// its title and its detail (the reason for a registry problem, else the path). Check states,
// the current item and presses are the window-free SectionWindow's; texts are read from the
// engine's scan list as rows come into view.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/scoped_win.h"
#include "scan/error_list.h"
#include "ui/logic/section_window.h"
#include "ui/windows/owner_drawn_list.h"

namespace orvane {

class CSectionResultsContainer : public COwnerDrawnList {
 public:
  bool Create(HWND parent, int id, RECT place);
  // Shows the items of `window`; both must outlive the list's next Fill.
  void Fill(const CErrorListEx& list, SectionWindow& window);
  std::int64_t Current() const;
  // The current item's detail, whole; empty with no current item.
  std::wstring CurrentDetail() const;
  // The current item changed (a key or a press).
  std::function<void()> CurrentChanged;

 protected:
  void DrawRow(HDC dc, std::int64_t row, int top, int width) override;
  void OnPress(std::int64_t row, int x, int y_in_row) override;
  void OnCurrentChanged(std::int64_t row) override;
  void OnToggleKey(std::int64_t row) override;
  std::wstring RowName(std::int64_t row) const override;
  bool RowChecked(std::int64_t row) const override;

 private:
  const CErrorListEx* list_ = nullptr;
  SectionWindow* window_ = nullptr;
  mutable CError scratch_;  // one problem read at a time, its texts' room reused
  ScopedFont title_font_, detail_font_;
};

}  // namespace orvane
