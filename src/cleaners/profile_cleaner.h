#pragma once
// What the Firefox and Chrome cleaner families share: each cleaner lists one kind of trace of
// the browser's profile (Scan) and removes all of it (Clean), leaving alone, with the reason,
// what the running browser holds. Cleaners live for one scan step or one repair step.
#include <atomic>
#include <string>
#include <vector>

#include "cleaners/profile_database.h"
#include "platform/ports.h"

namespace orvane {

class profile_cleaner {
 public:
  virtual ~profile_cleaner() = default;
  profile_cleaner(const profile_cleaner&) = delete;
  profile_cleaner& operator=(const profile_cleaner&) = delete;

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
  // The files the last Clean deleted, full paths (the cache cleaners'): a repair then need not
  // look whether each cache problem's file is gone.
  std::vector<std::wstring> Removed;
  // Set by a caller that may stop the clean: a clean that deletes files one by one ends early
  // once it is set, leaving what it did not reach in Skipped; a listing of files ends early.
  const std::atomic<bool>* Stop = nullptr;
  // Where the shown list's items come from, in order: the items before `end` and after the
  // previous source's end come from `source` ("<browser>, profile <name>"). The shown list
  // is Items for a cleaner whose scan only lists (the caches), DisplayItems for the others.
  struct TraceSource {
    std::size_t end;
    std::wstring source;
  };
  std::vector<TraceSource> Sources;

 protected:
  // The ports must outlive the cleaner.
  profile_cleaner(const Ports& ports, const wchar_t* name, const wchar_t* description, const wchar_t* process_name,
                  const wchar_t* browser_name);

  Ports ports_;
};

}  // namespace orvane
