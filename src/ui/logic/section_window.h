#pragma once
// The section results window: the problems of one results row, one item each, checked one by
// one. It works on the results list's own check states; Save (and the close box) keeps what
// was changed, Cancel and Escape put back the states the items had when the window opened.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scan/error.h"
#include "ui/logic/results_list.h"

namespace orvane {

constexpr int kSectionItemHeight = 60;

// The hint above the items, by the kind of the section: registry sections are repaired,
// junk and internet sections cleaned.
extern const wchar_t kSectionWindowHint[];  // "Manually select / deselect errors for custom Registry repair."
extern const wchar_t kJunkSectionWindowHint[];
std::wstring SectionWindowHint(int section);

// "%d Problem(s) were found in this section."
std::wstring SectionCountText(std::int64_t problems);

// The detail under an item's title: the reason for a registry value or key, the file path
// otherwise, exactly as it is: a long one is broken into lines by PathLines (path_lines.h),
// which adds nothing to it. It is drawn with kDrawTextAsIs (shown_text.h) whatever the
// problem's kind: an "&" in a path or a key is a character.
std::wstring ItemDetailText(const CError& problem);

// An item's background as 0x00BBGGRR: the current item stands out; the others alternate
// (position counted from 0: even positions tinted, odd ones white).
std::uint32_t ItemBackground(std::size_t position, bool current);

struct SectionPress {
  bool toggled = false;                 // false: below the last item, ignored
  std::size_t item = 0;                 // the item toggled, now the current one: repaint it
  std::optional<std::size_t> previous;  // the item that was current before: repaint it too
};

class SectionWindow {
 public:
  // Remembers the row's check states as they are now.
  SectionWindow(ResultsList& results, std::size_t row);

  std::wstring Title() const { return results_.RowTitle(row_); }
  std::wstring Hint() const { return SectionWindowHint(results_.Row(row_).section); }
  std::size_t ItemCount() const { return results_.Row(row_).count; }
  bool IsSelected(std::size_t item) const { return results_.IsSelected(row_, item); }
  std::optional<std::size_t> current() const { return current_; }

  // A left press at content y (client y plus the scroll position): toggles the item there and
  // makes it current.
  SectionPress PressAt(std::int64_t content_y);
  // Space on an item: its check state turns over. Out of range: nothing.
  void Toggle(std::size_t item);
  // The item the keyboard walked to. Out of range: nothing.
  void SetCurrent(std::size_t item);
  // The item from the scan list, read when it is drawn.
  bool ReadItem(const CErrorListEx& list, std::size_t item, CError& out) const {
    return results_.ReadProblem(list, row_, item, out);
  }

  // Save and the close box keep the changes; Cancel and Escape restore the saved states.
  void Save() { saved_.clear(); }
  void Cancel();

 private:
  ResultsList& results_;
  std::size_t row_;
  std::vector<bool> saved_;
  std::optional<std::size_t> current_;
};

}  // namespace orvane
