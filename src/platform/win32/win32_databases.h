#pragma once
#include "platform/database_port.h"

namespace orvane {

// Database files opened in place with sqlite3_open16.
class Win32Databases : public DatabasePort {
 public:
  std::unique_ptr<OpenDatabase> Open(const std::wstring& path, int* result) override;
};

}  // namespace orvane
