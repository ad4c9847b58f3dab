#pragma once
// Folders a solution script may never delete: a drive or share root, the Windows folder, the
// Program Files folders, the folder holding the user profiles and each profile in it, and any
// folder that holds one of these. Paths that are not full, or that climb with "." or "..",
// are refused too: what they point at cannot be told from the text.
#include <string>

#include "platform/file_port.h"

namespace orvane {

bool IsProtectedFolder(FilePort& files, const std::wstring& path);

}  // namespace orvane
