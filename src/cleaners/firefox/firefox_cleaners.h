#pragma once
// The five Firefox cleaners: the disk cache, the history, the cookies, the form history and
// the typed addresses.
#include "cleaners/firefox/firefox_base.h"

namespace orvane {

// Cache files by full path, into Items (the scan section copies them for display).
class firefox_cache : public firefox_base {
 public:
  firefox_cache(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;

  // The cache folders of one profile, each ending with a backslash.
  static std::vector<std::wstring> CacheFolders(const FirefoxProfileFolders& folders);
};

// The addresses of places.sqlite that have visits, into DisplayItems.
class firefox_history : public firefox_base {
 public:
  firefox_history(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

class firefox_cookies : public firefox_base {
 public:
  firefox_cookies(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

// The form history ("Autocomplete").
class firefox_autocompletelist : public firefox_base {
 public:
  firefox_autocompletelist(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

class firefox_typedurl : public firefox_base {
 public:
  firefox_typedurl(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

}  // namespace orvane
