/*
 * Lists and deletes stray History.dat files through the FilePort.
 */
#include "cleaners/stray_history.h"

#include "cleaners/folder_walk.h"

namespace orvane {

void ListStrayHistory(FilePort& files, const std::wstring& folder, const std::wstring& pattern,
                      std::vector<std::wstring>* items) {
  WalkFolder(files, folder, {pattern}, WalkOptions{}, items);
}

void DeleteStrayHistory(FilePort& files, const std::wstring& folder) {
  const std::wstring path = folder + L"History.dat";
  // The existence check means RemoveFile is called only for a file that is present; its result is
  // ignored.
  if (files.GetAttributes(path) != kInvalidAttributes) files.RemoveFile(path);
}

}  // namespace orvane
