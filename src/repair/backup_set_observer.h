#pragma once
// Where the search for backup sets reports each set it finds, by the path of its index file.
#include <string>

namespace orvane {

class BackupSetObserver {
 public:
  virtual void BackupSetFound(const std::wstring& index_path) = 0;

 protected:
  ~BackupSetObserver() = default;
};

}  // namespace orvane
