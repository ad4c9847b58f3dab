#pragma once
// The main window's side of an update: it asks the presenter what each step means and carries
// out the reply on the status label, the download window, a message and the engine.
#include <windows.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "ui/logic/update_presenter.h"
#include "ui/windows/download_window.h"
#include "ui/windows/main_window_controls.h"

namespace orvane {

class CMainWindowUpdate {
 public:
  // Shows a message over the main window (caption null: the window's title); returns the button.
  using Prompt = std::function<int(const std::wstring& text, UINT flags, const wchar_t* caption)>;

  // The update threads report to `observer`, which posts to the main window.
  CMainWindowUpdate(CPelluraEngine& engine, UpdateObserver& observer, CDownloadDialog& download,
                    CMainWindowControls& controls, Prompt prompt)
      : engine_(engine), observer_(observer), download_(download), controls_(controls), prompt_(std::move(prompt)) {}

  void ProgramStarted(bool auto_updates_on, bool connected) {
    Carry(presenter_.ProgramStarted(auto_updates_on, connected));
  }
  void CheckRequested(bool connected) { Carry(presenter_.CheckRequested(connected)); }
  void SettingsSaved(bool auto_updates_on) { Carry(presenter_.SettingsSaved(auto_updates_on)); }
  // WM_NO_UPDATE, WM_UPDATE_CHECK_FAILED, WM_UPDATE_AVAILABLE, WM_UPDATE_FAILED,
  // WM_UPDATE_INSTALLED.
  void OnMessage(UINT msg, HWND owner);

 private:
  void Carry(const UpdateReply& reply, HWND owner = nullptr);

  CPelluraEngine& engine_;
  UpdateObserver& observer_;
  CDownloadDialog& download_;
  CMainWindowControls& controls_;
  Prompt prompt_;
  UpdatePresenter presenter_;
};

}  // namespace orvane
