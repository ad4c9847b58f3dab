#pragma once
// The five Chrome cleaners: the disk cache, the history, the cookies, the typed addresses
// and the form data.
#include "cleaners/chrome/chrome_base.h"

namespace orvane {

// Cache files by full path, into Items (the scan section copies them for display).
class chrome_cache : public chrome_base {
 public:
  chrome_cache(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

// One address per visit, into DisplayItems.
class chrome_history : public chrome_base {
 public:
  chrome_history(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

class chrome_cookies : public chrome_base {
 public:
  chrome_cookies(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

// The most-visited segments and the addresses typed into the address bar.
class chrome_typedurl : public chrome_base {
 public:
  chrome_typedurl(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

// Autofill entries, stored card holder names and address profiles.
class chrome_autocomplete : public chrome_base {
 public:
  chrome_autocomplete(const Ports& ports, BrowserRun& run);
  void Scan(bool flag) override;
  void Clean() override;
};

}  // namespace orvane
