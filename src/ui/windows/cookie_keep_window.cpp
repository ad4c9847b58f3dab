/*
 * Edits the list of hosts whose cookies are kept, through a CookieKeepEditor made from the
 * settings each time the window opens. Build creates a list box of the editor's hosts, an entry
 * field, a message label, and Add, Remove, Save and Cancel buttons. Every change goes to the
 * editor first, and ShowList redraws the list from it. Save writes the hosts back only when the
 * editor reports a change, and only then closes with IDOK. EditCookieKeepList opens the window and
 * runs its message loop until it closes.
 */
#include "ui/windows/cookie_keep_window.h"

#include "ui/controls/skin_palette.h"
#include "ui/logic/window_places.h"

namespace orvane {
namespace {

constexpr int kWidth = 440, kHeight = 430;

std::wstring WindowText(HWND window) {
  // The extra character is room for the terminating null that GetWindowTextW writes. The string is
  // then cut to the count copied: "a.org" gives a buffer of 6 and a length of 5.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

bool CCookieKeepWindow::Open(HWND owner, Closed closed) {
  // A fresh editor for each opening, so edits left unsaved in an earlier opening do not reappear.
  editor_ = std::make_unique<CookieKeepEditor>(settings_.CookieKeepList());
  return CFlowDialog::Open(owner, L"Cookies to keep", kWidth, kHeight, kHeight, std::move(closed));
}

void CCookieKeepWindow::Build() {
  using namespace cookie_keep_ids;
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  SetBackground(cookie_keep_places::kHeaderHeight, {},
                {{cookie_keep_places::kTitle, L"COOKIES TO KEEP", 14, FW_NORMAL, skin::kTitleBlue, line},
                 {cookie_keep_places::kIntro,
                  L"The cookies of these sites and of their subdomains stay when cookies are cleaned.", 9, FW_NORMAL,
                  skin::kBodyText, DT_WORDBREAK | DT_LEFT},
                 {cookie_keep_places::kHostCaption, L"Host name:", 9, FW_BOLD, skin::kBodyText, line}});
  font_.reset(MakeFont(L"Arial", 10, FW_NORMAL));
  const RECT list = Place(cookie_keep_places::kList);
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          list.left, list.top, list.right - list.left, list.bottom - list.top, hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kList)), GetModuleHandleW(nullptr), nullptr);
  const RECT host = Place(cookie_keep_places::kHost);
  host_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                          host.left, host.top, host.right - host.left, host.bottom - host.top, hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHost)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(host_, EM_LIMITTEXT, 253, 0);
  for (HWND control : {list_, host_}) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
  AddButton(kAdd, cookie_keep_places::kAdd, L"Add");
  message_ = &AddLabel(kMessage, cookie_keep_places::kMessage, L"", L"Arial", 8, FW_BOLD, skin::kAlert, SS_LEFT);
  AddButton(kRemove, cookie_keep_places::kRemove, L"Remove");
  AddButton(kSave, cookie_keep_places::kSave, L"Save");
  AddButton(kCancel, cookie_keep_places::kCancel, L"Cancel");
  ShowList();
  SetFocus(host_);
}

void CCookieKeepWindow::ShowList() {
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (const std::wstring& host : editor_->Hosts())
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(host.c_str()));
  // With no selection, the editor's -1 clears the list box's selection, and Remove is disabled.
  SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(editor_->Selection()), 0);
  EnableWindow(GetDlgItem(hwnd(), cookie_keep_ids::kRemove), editor_->Selection() >= 0);
}

void CCookieKeepWindow::ShowMessage(const std::wstring& text) {
  if (message_) message_->SetText(text);
}

void CCookieKeepWindow::AddTyped() {
  const std::wstring text = WindowText(host_);
  const CookieKeepEditor::AddResult result = editor_->Add(text);
  ShowMessage(CookieKeepEditor::AddMessage(result, text));
  // After a text that is not a host, the field keeps it so it can be corrected; any other result
  // clears it.
  if (result != CookieKeepEditor::AddResult::NotAHost) SetWindowTextW(host_, L"");
  ShowList();
  SetFocus(host_);
}

void CCookieKeepWindow::OnCommand(int id) {
  using namespace cookie_keep_ids;
  switch (id) {
    case IDOK:  // Enter in the entry field
    case kAdd:
      AddTyped();
      break;
    case kRemove:
      if (editor_->RemoveSelected()) ShowList();
      // Any message from an earlier Add is cleared, whether or not a host was removed.
      ShowMessage(L"");
      break;
    case kSave:
      if (editor_->Changed()) settings_.SetCookieKeepList(editor_->Hosts());
      // The result tells EditCookieKeepList whether the list was written: IDOK only after a change
      // was saved.
      EndWith(editor_->Changed() ? IDOK : IDCANCEL);
      break;
    case kCancel:
      EndWith(IDCANCEL);
      break;
  }
}

LRESULT CCookieKeepWindow::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND && LOWORD(wparam) == cookie_keep_ids::kList && HIWORD(wparam) == LBN_SELCHANGE) {
    // LB_GETCURSEL gives -1 when nothing is selected, which then disables Remove.
    editor_->Select(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
    EnableWindow(GetDlgItem(hwnd(), cookie_keep_ids::kRemove), editor_->Selection() >= 0);
    return 0;
  }
  if (msg == WM_COMMAND && LOWORD(wparam) == cookie_keep_ids::kHost) return 0;  // edit notifications
  return CFlowDialog::Handle(msg, wparam, lparam);
}

bool EditCookieKeepList(HWND parent, SettingsUseCase& settings) {
  CCookieKeepWindow window(settings);
  // Stays IDCANCEL when the window fails to open or closes without calling back, so the function
  // then returns false.
  int result = IDCANCEL;
  bool open = window.Open(parent, [&result](int r) { result = r; });
  // The window's own message loop until it has closed; a quit request is passed on.
  MSG msg;
  while (open && window.IsOpen()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returned WM_QUIT: the window ends as cancelled, and the quit is posted again
    // with its exit code so the outer loop also stops.
    if (got == 0) {
      window.EndWith(IDCANCEL);
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    // Lets the dialog handle Tab between controls and Enter, which arrives as IDOK and adds the
    // typed host.
    if (IsDialogMessageW(window.hwnd(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return result == IDOK;
}

}  // namespace orvane
