#pragma once
// Recursive file search with a per-entry callback, a stop flag and one excluded folder.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_port.h"

namespace orvane {

class CFileFinder;

enum FinderCode : int {
  kFinderFileFound = 0,     // the last element of the found list was just added
  kFinderListingFolder = 2, // about to list the files of CurrentFolder (subfolders done)
};

using FinderCallback = void (*)(CFileFinder& finder, int code, void* user_data);

class CFileFinder {
 public:
  explicit CFileFinder(FilePort& files) : files_(&files) {}

  // Searches folder for mask, subfolders first when recursing. Returns the size of the
  // found list afterwards (searches append; nothing here clears it).
  std::size_t FindFiles(const std::wstring& folder, const std::wstring& mask = L"*.*",
                        bool recurse = false);

  void RequestStop() { stop_.store(1); }
  bool StopRequested() const { return stop_.load() != 0; }

  std::vector<std::wstring>& Found() { return found_; }
  const std::vector<std::wstring>& Found() const { return found_; }
  void ClearFound() { found_.clear(); }
  const std::wstring& CurrentFolder() const { return current_folder_; }

  void SetCallback(FinderCallback callback, void* user_data) {
    callback_ = callback;
    user_data_ = user_data;
  }
  void SetExclusionPath(const std::wstring& upper_case_path) { exclusion_ = upper_case_path; }
  std::int32_t SectionTag() const { return section_tag_; }
  void SetSectionTag(std::int32_t tag) { section_tag_ = tag; }

 private:
  void SearchFolder(const std::wstring& folder, const std::wstring& mask, bool recurse);
  void Notify(int code) {
    if (callback_) callback_(*this, code, user_data_);
  }

  FilePort* files_;
  std::vector<std::wstring> found_;
  std::atomic<std::uint8_t> stop_{0};
  FinderCallback callback_ = nullptr;
  void* user_data_ = nullptr;
  std::wstring current_folder_;
  std::int32_t section_tag_ = 0;
  std::wstring exclusion_;
};

}  // namespace orvane
