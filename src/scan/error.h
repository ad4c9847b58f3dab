#pragma once
// One problem found by a scan.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/registry_item.h"
#include "base/text.h"
#include "platform/file_port.h"
#include "platform/shell_port.h"

namespace orvane {

enum class ErrorType : std::int32_t {
  File = 0,           // delete FilePath
  RegistryValue = 1,  // delete Item's value (or only record it when KeepEntry)
  RegistryKey = 2,    // delete Item's key (or only record it when KeepEntry)
  RecycleBin = 3,     // empty the recycle bin
};

struct CError {
  std::int32_t ErrorType = 0;
  std::int32_t Section = 0;
  std::wstring FilePath;
  std::wstring Reason;
  std::wstring ErrorTitle;
  bool KeepEntry = false;
  CRegistryItem Item;

  CError() = default;
  CError(const CError&) = default;
  CError& operator=(const CError&) = default;
  // A moved-from record is left without a path, so discarding it removes nothing.
  CError(CError&& other) noexcept;
  CError& operator=(CError&& other) noexcept;
  // Discarding a record removes the folder of FilePath when that folder is empty: this is
  // how folders emptied by a junk-file repair disappear once the scan list is cleared. Only a
  // full path ("C:\..." or "\\server\...") is acted on.
  ~CError();
};

// The ports through which discarded records remove their emptied folders (the shell's to know
// which folders to keep); no file port (the default) removes nothing. A record ends wherever
// its list or its copy ends (a window, a worker, a console command, a test), with no call to
// hand a port to, so these are process-wide: the front end that makes the engine sets them
// once, next to the engine.
void SetDiscardPorts(FilePort* files, ShellPort* shell);

// Discards many records at once: Add the file path of each, then Remove. The folder of each
// full path is removed when it is empty. Each folder is tried once, deeper folders first, so a
// folder whose only content was another emptied folder goes too.
class DiscardedRecords {
 public:
  void Add(const std::wstring& file_path);
  void Remove();

 private:
  std::unordered_set<std::wstring, NoCaseHash, NoCaseEqual> folders_;
  std::wstring last_;  // the folder of the record before: most lists name one folder many times in a row
};

}  // namespace orvane
