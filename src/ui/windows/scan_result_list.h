#pragma once
// The results window's list: one row per section with problems, with the row's check square,
// the section's name, the details icon, the count and the severity bar. Rows, check states
// and presses are the window-free ResultsList's; this window draws them and forwards the
// mouse. A row holds no copy of its problems: their texts are read from the engine's scan
// list when the section window draws them.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "scan/error_list.h"
#include "scan/sections.h"
#include "ui/logic/results_list.h"
#include "ui/windows/owner_drawn_list.h"

namespace orvane {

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
  // Rebuilds the rows from the scan list, every problem selected; returns the number of
  // problems.
  std::int32_t Fill(const CErrorListEx& list, const SectionCounters& counters);
  ResultsList& Results() { return results_; }
  const ResultsList& Results() const { return results_; }
  // The count a row shows: its section's Found counter when the list was filled.
  std::int32_t Found(std::size_t row) const { return found_.at(row); }
  // Check square of a row: the row and all its problems follow.
  void ToggleRow(std::size_t row);
  // A press on a row's details icon asks the owner to open the section window.
  std::function<void(std::size_t row)> OpenSection;

 protected:
  void DrawRow(HDC dc, std::int64_t row, int top, int width) override;
  void OnPress(std::int64_t row, int x, int y_in_row) override;
  bool OnHover(std::int64_t row, int x, int y_in_row) override;
  void OnLeave() override;
  // Space toggles the current row's square; Enter opens its section window.
  void OnToggleKey(std::int64_t row) override;
  bool WantsEnter() const override { return static_cast<bool>(OpenSection); }
  void OnEnterKey(std::int64_t row) override;
  std::wstring RowName(std::int64_t row) const override;
  bool RowChecked(std::int64_t row) const override;

 private:
  // What a point of a row is, measured as the list is laid out at 96 dots per inch.
  ResultsPress HitAt(std::int64_t row, int x, int y_in_row) const;
  void SetHover(std::int64_t row);

  ResultsList results_;
  std::vector<std::int32_t> found_;
  bool filling_ = false;
  std::int64_t hover_row_ = -1;
  ScopedFont name_font_;
};

}  // namespace orvane
