#include "ui/windows/download_window.h"

#include <commctrl.h>

#include "ui/controls/skin_palette.h"
#include "ui/logic/download_progress.h"
#include "ui/logic/worker_messages.h"

namespace orvane {
namespace {

// As the repair window: the frame's caption comes on top of the 450 x 393 body.
constexpr int kWidth = 450, kHeight = 413, kPlaceHeight = 393;

}  // namespace

bool CDownloadDialog::Open(HWND owner, Closed closed) {
  start_ms_ = 0;
  return CFlowDialog::Open(owner, L"Downloading Orvane", kWidth, kHeight, kPlaceHeight, std::move(closed));
}

void CDownloadDialog::Build() {
  using namespace download_ids;
  SetBackground(70, {{40, 190, 371, 128}}, {});
  AddLabel(kTitle, {50, 30, 181, 21}, L"DOWNLOADING", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  // 25 pixels wider than the bar: the sentence in bold needs them with the fonts Wine offers.
  CXColorStatic& explanation = AddLabel(kExplanation, {50, 90, 375, 21},
                                        L"Please wait while the latest version is being downloaded.", L"Arial", 9,
                                        FW_BOLD, RGB(0, 0, 0));
  // Where the screen's Arial runs wider (or a font stands in for it), a point smaller keeps
  // the sentence whole instead of cutting it.
  if (!explanation.TextFits()) explanation.SetFont(L"Arial", 8, FW_BOLD);
  RECT bar = Place({50, 150, 350, 21});
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.right - bar.left,
                         bar.bottom - bar.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBar)),
                         GetModuleHandleW(nullptr), nullptr);
  struct Row {
    int caption_id;
    const wchar_t* caption;
    int value_id;
    CXColorStatic** value;
    int y;
  };
  const Row rows[] = {
      {kDownloadedCaption, L"Downloaded:", kDownloaded, &downloaded_, 200},
      {kSpeedCaption, L"Download Speed:", kSpeed, &speed_, 230},
      {kSizeCaption, L"File Size:", kSize, &size_, 260},
      {kElapsedCaption, L"Elapsed Time:", kElapsed, &elapsed_, 290},
  };
  for (const Row& row : rows) {
    AddLabel(row.caption_id, {50, row.y, 120, 21}, row.caption, L"Arial", 9, FW_NORMAL, RGB(0, 0, 0));
    *row.value = &AddLabel(row.value_id, {250, row.y, 120, 21}, L"", L"Arial", 9, FW_NORMAL, RGB(0, 0, 0));
  }
  CBitmapButtonEx& abort = AddButton(kAbort, {340, 340, 81, 21}, L"Abort");
  abort.SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SetFocus(abort.hwnd());
}

void CDownloadDialog::OnDownloadMessage(UINT msg, WPARAM wparam, std::uint64_t now_ms) {
  if (!IsOpen()) return;
  if (msg == WM_DOWNLOAD_BEGIN) {
    start_ms_ = now_ms;
    const DownloadTexts t = DownloadBeginTexts(static_cast<std::uint64_t>(wparam));
    SendMessageW(bar_, PBM_SETRANGE32, 0, t.bar_max);
    SendMessageW(bar_, PBM_SETPOS, 0, 0);
    size_->SetText(t.file_size);
    elapsed_->SetText(t.elapsed);
    speed_->SetText(t.speed);
    downloaded_->SetText(t.downloaded);
  } else if (msg == WM_DOWNLOAD_PROGRESS) {
    const DownloadTexts t = DownloadProgressTexts(static_cast<std::uint64_t>(wparam), now_ms - start_ms_);
    downloaded_->SetText(t.downloaded);
    speed_->SetText(t.speed);
    elapsed_->SetText(t.elapsed);
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(t.bar_pos), 0);
  } else if (msg == WM_DOWNLOAD_DONE) {
    EndWith(IDOK);  // the thread goes on with the checks and the replacement
  }
}

std::wstring CDownloadDialog::ValueText(int id) const {
  const CXColorStatic* label = id == download_ids::kDownloaded ? downloaded_
                               : id == download_ids::kSpeed    ? speed_
                               : id == download_ids::kSize     ? size_
                               : id == download_ids::kElapsed  ? elapsed_
                                                               : nullptr;
  return label ? label->text() : L"";
}

void CDownloadDialog::OnCommand(int id) {
  if (id != download_ids::kAbort) return;
  // Waits for the thread: it stops at its next block and posts nothing.
  engine_.Update().AbortDownload();
  EndWith(IDCANCEL);
}

}  // namespace orvane
