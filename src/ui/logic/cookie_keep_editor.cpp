/*
 * Edits the list of cookie hosts to keep. Each entry is normalized by SettingsUseCase on the way
 * in, and a copy is kept so Changed can tell whether there is anything to save. Add,
 * RemoveSelected and Select each keep selection_ either on a listed row or at -1.
 */
#include "ui/logic/cookie_keep_editor.h"

#include "engine/settings.h"

namespace orvane {

CookieKeepEditor::CookieKeepEditor(std::vector<std::wstring> hosts)
    : hosts_(SettingsUseCase::CookieHosts(hosts)), original_(hosts_) {}

CookieKeepEditor::AddResult CookieKeepEditor::Add(const std::wstring& text) {
  const std::wstring host = SettingsUseCase::CookieHost(text);
  if (host.empty()) return AddResult::NotAHost;
  // The comparison is made on the normalized form, so "Example.org" matches a listed "example.org"
  // and is only selected.
  for (std::size_t i = 0; i < hosts_.size(); ++i)
    if (hosts_[i] == host) {
      selection_ = static_cast<int>(i);
      return AddResult::AlreadyListed;
    }
  hosts_.push_back(host);
  selection_ = static_cast<int>(hosts_.size()) - 1;
  return AddResult::Added;
}

bool CookieKeepEditor::RemoveSelected() {
  if (selection_ < 0 || selection_ >= static_cast<int>(hosts_.size())) return false;
  hosts_.erase(hosts_.begin() + selection_);
  // Removing the last row selects the new last row. Removing the only row leaves -1, so nothing is
  // selected.
  if (selection_ >= static_cast<int>(hosts_.size())) selection_ = static_cast<int>(hosts_.size()) - 1;
  return true;
}

void CookieKeepEditor::Select(int index) {
  selection_ = index >= 0 && index < static_cast<int>(hosts_.size()) ? index : -1;
}

std::wstring CookieKeepEditor::AddMessage(AddResult result, const std::wstring& text) {
  switch (result) {
    case AddResult::Added:
      return L"";
    case AddResult::AlreadyListed:
      // The message quotes the normalized host, not the text as the user typed it.
      return L"\"" + SettingsUseCase::CookieHost(text) + L"\" is already in the list.";
    case AddResult::NotAHost:
      break;
  }
  return L"Type a host name, such as example.org.";
}

}  // namespace orvane
