#include "ui/windows/flow_dialog.h"

#include "ui/controls/skin_art.h"
#include "ui/controls/skin_palette.h"

namespace orvane {
namespace {

constexpr wchar_t kClass[] = L"OrvaneFlowWindow";

// Another flow window still open over `owner` (not `self`); null: none. Two can be side by
// side over the main window when an update download was accepted while another was open.
HWND OtherFlowWindowOver(HWND owner, HWND self) {
  struct Search {
    HWND owner, self, found;
  } search{owner, self, nullptr};
  EnumThreadWindows(
      GetWindowThreadProcessId(owner, nullptr),
      [](HWND h, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t name[64] = {};
        if (h == s->self || GetWindow(h, GW_OWNER) != s->owner || !IsWindowVisible(h)) return TRUE;
        if (!GetClassNameW(h, name, 64) || lstrcmpW(name, kClass) != 0) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

bool CFlowDialog::Open(HWND owner, const wchar_t* caption, int w, int h, int place_h, Closed closed) {
  if (hwnd()) return false;  // one display at a time
  RegisterClassOnce(kClass, nullptr, CS_DBLCLKS);
  dpi_ = ScreenDpi();
  buttons_.clear();
  labels_.clear();
  owner_ = owner;
  // The control the user was on: it gets the focus back when this window closes.
  opener_ = GetFocus();
  if (opener_ && owner_ && opener_ != owner_ && !IsChild(owner_, opener_)) opener_ = nullptr;
  closed_ = std::move(closed);
  const int ww = Px(w), wh = Px(h);
  int x = (GetSystemMetrics(SM_CXFULLSCREEN) - ww) / 2;
  int y = (GetSystemMetrics(SM_CYFULLSCREEN) - Px(place_h)) / 2;
  if (!CreateAs(kClass, WS_EX_CONTROLPARENT, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, caption,
                x < 0 ? 0 : x, y < 0 ? 0 : y, ww, wh, owner, 0))
    return false;
  Build();
  // Disabled before this window shows, so the activation stays here, as with a modal dialog.
  if (owner_) EnableWindow(owner_, FALSE);
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  UpdateWindow(hwnd());
  return true;
}

void CFlowDialog::EndWith(int result) {
  if (!hwnd()) return;
  OnEnding();
  // The owner is enabled before this window goes, so the activation returns to it; while
  // another flow window is still open over it, it stays disabled and that window comes forward.
  HWND other = owner_ ? OtherFlowWindowOver(owner_, hwnd()) : nullptr;
  if (owner_ && !other) EnableWindow(owner_, TRUE);
  DestroyWindow(hwnd());
  if (other) {
    SetForegroundWindow(other);
  } else if (owner_ && IsWindowVisible(owner_)) {
    SetForegroundWindow(owner_);
    if (opener_ && IsWindow(opener_) && IsWindowVisible(opener_) && IsWindowEnabled(opener_)) SetFocus(opener_);
  }
  opener_ = nullptr;
  Closed closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(result);
}

int CFlowDialog::Px(int pixels) const { return Scaled(pixels, dpi_); }

RECT CFlowDialog::Place(const PixelRect& r) const { return {Px(r.x), Px(r.y), Px(r.right()), Px(r.bottom())}; }

int CFlowDialog::Prompt(const std::wstring& text, UINT flags, const wchar_t* caption) {
  UserPrompts* prompts = prompts_ ? prompts_ : &message_boxes_;
  return prompts->Show(hwnd(), text, caption, flags);
}

CBitmapButtonEx& CFlowDialog::AddButton(int id, const PixelRect& place, const wchar_t* caption) {
  auto button = std::make_unique<CBitmapButtonEx>();
  RECT r = Place(place);
  button->Create(hwnd(), id, r, caption);
  button->SetBitmaps(RGB(255, 0, 0), skin::MakeButtonImages(ButtonArt::Action, r.right - r.left, r.bottom - r.top,
                                                            RGB(255, 0, 0)));
  button->SetFont(L"Arial", 8, FW_BOLD, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  button->SetTextColor(skin::kTitleBlue);
  buttons_.push_back(std::move(button));
  return *buttons_.back();
}

CXColorStatic& CFlowDialog::AddLabel(int id, const PixelRect& place, const std::wstring& text, const wchar_t* face,
                                     int points, int weight, COLORREF colour, DWORD align) {
  auto label = std::make_unique<CXColorStatic>();
  label->Create(hwnd(), id, Place(place), text, align);
  label->SetFont(face, points, weight);
  label->SetTextColor(colour);
  labels_.push_back(std::move(label));
  return *labels_.back();
}

void CFlowDialog::SetBackground(int header_h, const std::vector<PixelRect>& panels, const std::vector<Text>& texts,
                                const std::vector<std::pair<PixelRect, COLORREF>>& bands) {
  RECT rc;
  GetClientRect(hwnd(), &rc);
  std::vector<RECT> scaled_panels;
  for (const PixelRect& p : panels) scaled_panels.push_back(Place(p));
  std::vector<skin::BackgroundText> scaled_texts;
  for (const Text& t : texts) scaled_texts.push_back({Place(t.place), t.text, t.points, t.weight, t.colour, t.format});
  std::vector<skin::Band> scaled_bands;
  for (const auto& b : bands) scaled_bands.push_back({Place(b.first), b.second});
  SetBitmap(skin::MakeDialogBackground(rc.right, rc.bottom, Px(header_h), scaled_panels, scaled_texts, scaled_bands));
}

LRESULT CFlowDialog::Handle(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CLOSE:
      OnCloseRequest();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // Escape arrives as IDCANCEL: the close request, unless a control of the window has it.
      if (id == IDCANCEL && !GetDlgItem(hwnd(), IDCANCEL)) {
        OnEscape();
        return 0;
      }
      if (HIWORD(wparam) == BN_CLICKED || HIWORD(wparam) == 0) OnCommand(id);
      return 0;
    }
  }
  return CBitmapDialog::Handle(msg, wparam, lparam);
}

}  // namespace orvane
