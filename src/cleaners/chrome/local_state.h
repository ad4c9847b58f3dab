#pragma once
// Chromium-family browsers list their profiles in the JSON file "Local State" of their
// "User Data" folder: the keys of profile.info_cache ("Default", "Profile 1", ...) are the
// profile folders' names. The file comes from outside: whatever it holds, only names that
// are one plain folder name come out of it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Files larger than this are not read: a real one holds some hundred kilobytes.
constexpr std::size_t kMaxLocalStateBytes = 16u << 20;
// Names past this many are not taken: no one keeps more profiles, and a file made to hold
// millions must not cost a look at the disk for each.
constexpr std::size_t kMaxLocalStateProfiles = 256;

// The profile folder names of profile.info_cache, in file order, each once (case ignored), the
// first kMaxLocalStateProfiles of them,
// without the names that are no safe folder name. None when the text is not well-formed JSON
// (nested deeper than the reader goes counts as not well-formed) or has no such object.
std::vector<std::wstring> LocalStateProfileNames(std::string_view json);

// True for one folder name that stays inside its parent: not empty, not "." or "..", no
// slash, backslash, colon or other character no file name may hold, no trailing dot or blank,
// no device name, at most 100 characters.
bool IsSafeProfileFolderName(const std::wstring& name);

}  // namespace orvane
