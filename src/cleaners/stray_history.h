#pragma once
// A stray "History.dat" may sit in a browser profile folder. Every database scan of the
// Firefox and Chrome cleaners first lists such files into its Items (they become no
// problems) and every database clean first deletes "History.dat".
#include <string>
#include <vector>

#include "platform/file_port.h"

namespace orvane {

// Appends the files of `folder` (ending with a backslash) that match `pattern`, without
// recursion.
void ListStrayHistory(FilePort& files, const std::wstring& folder, const std::wstring& pattern,
                      std::vector<std::wstring>* items);

// Deletes `folder` + "History.dat" when it exists.
void DeleteStrayHistory(FilePort& files, const std::wstring& folder);

}  // namespace orvane
