#pragma once
// The five Firefox cleaners: the disk cache, the history, the cookies, the form history and
// the typed addresses.
#include "cleaners/firefox/firefox_base.h"

namespace orvane {

// Cache files by full path, into Items (the scan section copies them for display).
class firefox_cache : public firefox_base {
 public:
  firefox_cache();
  void Scan(bool flag) override;
  void Clean() override;

 private:
  std::vector<std::wstring> CacheFolders() const;
};

// The addresses of places.sqlite that have visits, into DisplayItems.
class firefox_history : public firefox_base {
 public:
  firefox_history();
  void Scan(bool flag) override;
  void Clean() override;
};

class firefox_cookies : public firefox_base {
 public:
  firefox_cookies();
  void Scan(bool flag) override;
  void Clean() override;
};

// The form history ("Autocomplete").
class firefox_autocompletelist : public firefox_base {
 public:
  firefox_autocompletelist();
  void Scan(bool flag) override;
  void Clean() override;
};

class firefox_typedurl : public firefox_base {
 public:
  firefox_typedurl();
  void Scan(bool flag) override;
  void Clean() override;
};

}  // namespace orvane
