#pragma once
// The Chrome cleaner family: each cleaner lists one kind of trace of the Chrome profile
// (Scan) and removes all of it (Clean). Cleaners live for one scan step or one repair step.
#include <string>
#include <vector>

#include "cleaners/chrome/chrome_profile.h"
#include "cleaners/profile_database.h"
#include "platform/ports.h"

namespace orvane {

class chrome_base {
 public:
  // The ports must outlive the cleaner.
  chrome_base(const Ports& ports, const wchar_t* name, const wchar_t* description, const wchar_t* process_name,
              const wchar_t* browser_name);
  virtual ~chrome_base() = default;
  chrome_base(const chrome_base&) = delete;
  chrome_base& operator=(const chrome_base&) = delete;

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
  // What the last Scan or Clean had to leave alone, and why.
  std::vector<SkippedDatabase> Skipped;

 protected:
  Ports ports_;
  // The database steps on each of `files` (names that start with a backslash, appended to
  // the profile folder) that exists: the classic name first, then today's.
  void ScanDatabase(const std::vector<const wchar_t*>& files, const std::vector<RowQuery>& queries);
  void CleanDatabase(const std::vector<const wchar_t*>& files, const std::vector<CleanChange>& changes);

  ChromeProfile Profile;  // this object's copy of the profile location
};

}  // namespace orvane
