#pragma once
// The Firefox cleaner family: each cleaner lists one kind of trace of the Firefox profile
// (Scan) and removes all of it (Clean). Cleaners live for one scan step or one repair step.
#include <string>
#include <vector>

#include "cleaners/firefox/firefox_profile.h"
#include "cleaners/profile_database.h"
#include "platform/ports.h"

namespace orvane {

class firefox_base {
 public:
  // The ports must outlive the cleaner.
  firefox_base(const Ports& ports, const wchar_t* name, const wchar_t* description, const wchar_t* process_name,
               const wchar_t* browser_name);
  virtual ~firefox_base() = default;
  firefox_base(const firefox_base&) = delete;
  firefox_base& operator=(const firefox_base&) = delete;

  // Fills Items or DisplayItems (each cleaner says which); the flag means nothing.
  virtual void Scan(bool flag) = 0;
  virtual void ScanWithFlag() { Scan(true); }
  virtual void ScanWithoutFlag() { Scan(false); }
  // Empties DisplayItems, then appends every element of Items to it and to `list`.
  virtual void CopyItems(std::vector<std::wstring>& list);
  // DisplayItems becomes a copy of Items.
  virtual void FillDisplayList();
  // Removes every trace of this cleaner's kind.
  virtual void Clean() = 0;

  std::vector<std::wstring> Items;
  std::vector<std::wstring> DisplayItems;
  const std::wstring Name;
  const std::wstring Description;
  const std::wstring ProcessName;
  const std::wstring BrowserName;
  // What the last Scan or Clean had to leave alone, and why (a locked database, files that
  // could not be deleted).
  std::vector<SkippedDatabase> Skipped;

 protected:
  Ports ports_;
  // The database steps over every profile folder: `file` starts with a backslash.
  void ScanDatabase(const wchar_t* file, const std::vector<RowQuery>& queries);
  void CleanDatabase(const wchar_t* file, const std::vector<CleanChange>& changes);

  FirefoxProfile Profile;  // this object's copy of the discovered profile
};

}  // namespace orvane
