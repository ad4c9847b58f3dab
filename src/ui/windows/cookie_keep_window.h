#pragma once
// The "cookies to keep" window: the hosts whose cookies the cleaners keep, with an entry
// field to add one, Remove for the selected one, and Save (writes the CookieKeepList setting)
// or Cancel.
#include <windows.h>

#include <memory>
#include <string>

#include "engine/settings.h"
#include "platform/win32/scoped_win.h"
#include "ui/logic/cookie_keep_editor.h"
#include "ui/windows/flow_dialog.h"

namespace orvane {

namespace cookie_keep_ids {
constexpr int kList = 3101, kHost = 3102, kAdd = 3103, kRemove = 3104, kSave = 3105, kCancel = 3106, kMessage = 3107;
}  // namespace cookie_keep_ids

class CCookieKeepWindow : public CFlowDialog {
 public:
  explicit CCookieKeepWindow(SettingsUseCase& settings) : settings_(settings) {}
  // Shows the window over `owner` with the setting's hosts and returns at once; `closed` gets
  // IDOK after Save, IDCANCEL otherwise.
  bool Open(HWND owner, Closed closed);
  const CookieKeepEditor& Editor() const { return *editor_; }

 protected:
  void Build() override;
  void OnCommand(int id) override;
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void AddTyped();
  void ShowList();
  void ShowMessage(const std::wstring& text);

  SettingsUseCase& settings_;
  std::unique_ptr<CookieKeepEditor> editor_;
  ScopedFont font_;
  HWND list_ = nullptr;
  HWND host_ = nullptr;
  CXColorStatic* message_ = nullptr;
};

// Opens the window modally over `parent` and returns when it has closed: true when the user
// saved a changed list into the settings.
bool EditCookieKeepList(HWND parent, SettingsUseCase& settings);

}  // namespace orvane
