#pragma once
// What the "cookies to keep" window decides: the list it edits, what adding a typed host does,
// which entry stays selected after a removal, and whether there is anything to save.
#include <string>
#include <vector>

namespace orvane {

class CookieKeepEditor {
 public:
  enum class AddResult { Added, AlreadyListed, NotAHost };

  // The hosts as the setting holds them.
  explicit CookieKeepEditor(std::vector<std::wstring> hosts);

  // Adds the typed host (normalized: "WWW.Example.org " becomes "www.example.org") and selects
  // it; a host already listed is only selected.
  AddResult Add(const std::wstring& text);
  // Removes the selected host; the one that took its place (or the new last one) is selected.
  // False when nothing is selected.
  bool RemoveSelected();
  void Select(int index);  // -1: none

  const std::vector<std::wstring>& Hosts() const { return hosts_; }
  int Selection() const { return selection_; }
  bool Changed() const { return hosts_ != original_; }

  // The line the window shows under the entry field after an Add: "" when the host was added.
  static std::wstring AddMessage(AddResult result, const std::wstring& text);

 private:
  std::vector<std::wstring> hosts_;
  std::vector<std::wstring> original_;
  int selection_ = -1;
};

}  // namespace orvane
