#pragma once
// The section window's list: one row per problem of a section, with its check square, its
// title and its detail (the reason for a registry problem, else the path). Texts are read
// from the engine's scan list as rows come into view.
#include <windows.h>

#include <cstdint>

#include "platform/win32/scoped_win.h"
#include "scan/error_list.h"
#include "ui/windows/owner_drawn_list.h"
#include "ui/windows/scan_result_list.h"

namespace orvane {

class CSectionResultsContainer : public COwnerDrawnList {
 public:
  bool Create(HWND parent, int id, RECT place);
  // The items are the results list's; they must outlive the next Fill.
  void Fill(const CErrorListEx& list, CScanResultInfo* items, std::int32_t count);
  std::int64_t Current() const { return current_; }

 protected:
  void DrawRow(HDC dc, std::int64_t row, int top, int width) override;
  void OnPress(std::int64_t row, int x, int y_in_row) override;

 private:
  const CErrorListEx* list_ = nullptr;
  CScanResultInfo* items_ = nullptr;
  std::int32_t count_ = 0;
  std::int64_t current_ = -1;
  ListedError scratch_;  // one problem read at a time, its texts' room reused
  ScopedFont title_font_, detail_font_;
};

// The detail as drawn: a blank after every backslash, so that long paths wrap at their folders.
std::wstring WrappableDetail(const std::wstring& text);

}  // namespace orvane
