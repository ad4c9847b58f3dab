#pragma once
// The results window's list: one row per run of problems of a section, with the row's check
// square, the section's name, the details icon, the count and the severity bar. A row holds
// no copy of its problems: the items are four numbers each, and a problem's texts are read
// from the engine's scan list when the section window draws it.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "scan/error_list.h"
#include "scan/sections.h"
#include "ui/windows/owner_drawn_list.h"

namespace orvane {

struct CScanResultInfo {
  std::int32_t ListIndex = 0;
  std::int32_t Section = 0;
  std::int32_t IndexInSection = 0;
  bool Selected = true;
};

struct CSectionResultInfo {
  std::int32_t Count = 0;  // the section's Found counter when the row was made
  std::int32_t Section = 0;
  std::int32_t Row = 0;
  std::int32_t FirstProblem = 0;
  std::int32_t Items = 0;  // items of this row's run in the item array
  bool Selected = true;
  bool Hover = false;
};

// The shared pictures of both lists, made once per process.
struct ResultListArt {
  ScopedBitmap check_strip;  // checked square, empty square, ...
  ScopedBitmap details;
  ScopedBitmap severity[5];
  int cell = 13;
};
const ResultListArt& ListArt();
// Draws the checked or empty square with its top left at (x, y).
void DrawCheckSquare(HDC dc, int x, int y, bool checked);

class CScanResultContainer : public COwnerDrawnList {
 public:
  bool Create(HWND parent, int id, RECT place);
  // Rebuilds items and rows from the scan list; returns the number of problems.
  std::int32_t Fill(const CErrorListEx& list, const SectionCounters& counters);
  std::vector<CScanResultInfo>& Items() { return items_; }
  const std::vector<CSectionResultInfo>& Rows() const { return rows_; }
  // Check square of a row: the row and all its items follow.
  void ToggleRow(std::size_t row);
  // A press on a row's details icon asks the owner to open the section window.
  std::function<void(std::size_t row)> OpenSection;

 protected:
  void DrawRow(HDC dc, std::int64_t row, int top, int width) override;
  void OnPress(std::int64_t row, int x, int y_in_row) override;
  bool OnHover(std::int64_t row, int x, int y_in_row) override;
  void OnLeave() override;

 private:
  bool OnDetails(int x, int y_in_row) const;
  void SetHover(std::int64_t row);

  std::vector<CScanResultInfo> items_;
  std::vector<CSectionResultInfo> rows_;
  bool filling_ = false;
  std::int64_t hover_row_ = -1;
  ScopedFont name_font_;
};

}  // namespace orvane
