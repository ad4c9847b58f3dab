/*
 * Shows the progress of an update download that runs on another thread. The main window forwards
 * the thread's begin, progress and done messages to OnDownloadMessage, which turns counts into
 * texts through the download_progress helpers and fills four value labels and a progress bar.
 * Begin stores the start tick so later progress can report elapsed time; done closes with IDOK.
 * Abort and the close box both stop the download and close with IDCANCEL.
 */
#include "ui/windows/download_window.h"

#include <commctrl.h>

#include "ui/controls/skin_palette.h"
#include "ui/logic/download_progress.h"
#include "ui/logic/window_places.h"
#include "ui/logic/worker_messages.h"

namespace orvane {
namespace {

// As the repair window: the frame's caption comes on top of the 450 x 393 body.
constexpr int kWidth = 450, kHeight = 413, kPlaceHeight = 393;

}  // namespace

// Zeroed for each opening; the real start tick is set by WM_DOWNLOAD_BEGIN.
bool CDownloadDialog::Open(HWND owner, Closed closed) {
  start_ms_ = 0;
  return CFlowDialog::Open(owner, L"Downloading Orvane", kWidth, kHeight, kPlaceHeight, std::move(closed));
}

void CDownloadDialog::Build() {
  using namespace download_ids;
  SetBackground(kFlowBandHeight, {download_places::kPanel}, {});
  AddLabel(kTitle, download_places::kTitle, L"DOWNLOADING", L"Arial", 14, FW_NORMAL, skin::kTitleBlue);
  CXColorStatic& explanation =
      AddLabel(kExplanation, download_places::kExplanation,
               L"Please wait while the latest version is being downloaded.", L"Arial", 9, FW_BOLD, RGB(0, 0, 0));
  // Where the screen's Arial runs wider (or a font stands in for it), a point smaller keeps
  // the sentence whole instead of cutting it.
  if (!explanation.TextFits()) explanation.SetFont(L"Arial", 8, FW_BOLD);
  // A common progress control placed from the scaled rectangle; its id goes in as the child's menu
  // handle so it is addressable by id.
  RECT bar = Place(download_places::kBar);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.right - bar.left,
                         bar.bottom - bar.top, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBar)),
                         GetModuleHandleW(nullptr), nullptr);
  // One table entry per row: caption label, value label whose pointer is stored for updates, and
  // row index.
  struct Row {
    int caption_id;
    const wchar_t* caption;
    int value_id;
    CXColorStatic** value;
    int row;
  };
  const Row rows[] = {
      {kDownloadedCaption, L"Downloaded:", kDownloaded, &downloaded_, 0},
      {kSpeedCaption, L"Download Speed:", kSpeed, &speed_, 1},
      {kSizeCaption, L"File Size:", kSize, &size_, 2},
      {kElapsedCaption, L"Elapsed Time:", kElapsed, &elapsed_, 3},
  };
  for (const Row& row : rows) {
    // Rows stack by index: row 2 sits at kFirstRowY plus two kRowStep.
    const int y = download_places::kFirstRowY + download_places::kRowStep * row.row;
    AddLabel(row.caption_id, download_places::CaptionAt(y), row.caption, L"Arial", 9, FW_NORMAL, RGB(0, 0, 0));
    *row.value = &AddLabel(row.value_id, download_places::ValueAt(y), L"", L"Arial", 9, FW_NORMAL, RGB(0, 0, 0));
  }
  CBitmapButtonEx& abort = AddButton(kAbort, download_places::kAbort, L"Abort");
  abort.SetFont(L"Arial", 8, FW_NORMAL, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  SetFocus(abort.hwnd());
}

void CDownloadDialog::OnDownloadMessage(UINT msg, WPARAM wparam, std::uint64_t now_ms) {
  // Messages arriving after the window closed are dropped, since the controls they would update
  // have been destroyed.
  if (!IsOpen()) return;
  if (msg == WM_DOWNLOAD_BEGIN) {
    start_ms_ = now_ms;
    // wparam carries the announced total; the helper returns the bar's range and the starting
    // texts.
    const DownloadTexts t = DownloadBeginTexts(static_cast<std::uint64_t>(wparam));
    SendMessageW(bar_, PBM_SETRANGE32, 0, t.bar_max);
    SendMessageW(bar_, PBM_SETPOS, 0, 0);
    size_->SetText(t.file_size);
    elapsed_->SetText(t.elapsed);
    speed_->SetText(t.speed);
    downloaded_->SetText(t.downloaded);
  } else if (msg == WM_DOWNLOAD_PROGRESS) {
    // wparam is the amount received so far; elapsed is the current tick minus the begin tick, so
    // 12,500 and 10,000 give 2,500 ms.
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
  // Maps a value id to its label; any other id, caption ids included, gives an empty string.
  const CXColorStatic* label = id == download_ids::kDownloaded ? downloaded_
                               : id == download_ids::kSpeed    ? speed_
                               : id == download_ids::kSize     ? size_
                               : id == download_ids::kElapsed  ? elapsed_
                                                               : nullptr;
  return label ? label->text() : L"";
}

void CDownloadDialog::OnCommand(int id) {
  // Only Abort acts here; OnCloseRequest routes the close box to this same path.
  if (id != download_ids::kAbort) return;
  // Waits for the thread: it stops at its next block and posts nothing.
  engine_.Update().AbortDownload();
  EndWith(IDCANCEL);
}

}  // namespace orvane
