#pragma once
// One problem found by a scan: a plain value. Letting a record go changes nothing on the disk;
// the repair removes what its own deletions emptied (repair/emptied_folders.h).
#include <cstdint>
#include <string>

#include "core/registry_item.h"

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
};

}  // namespace orvane
