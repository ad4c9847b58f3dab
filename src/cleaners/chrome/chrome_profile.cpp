/*
 * Finds the profile folders of each browser in the Chromium browser table. A folder that is itself
 * a profile is taken as it stands. For a User Data folder, the profile names come from Local State
 * through LocalStateProfileNames; if that gives none, the code looks for a Default folder and for
 * subfolders that hold a History file. FindChromeProfile forwards to Discover, which needs both
 * the file port and the shell port.
 */
#include "cleaners/chrome/chrome_profile.h"

#include "base/text.h"
#include "cleaners/chrome/chromium_browsers.h"
#include "cleaners/chrome/local_state.h"

namespace orvane {
namespace {

// A failed attribute lookup (kInvalidAttributes) counts as neither folder nor file, so a missing
// path fails both IsFolder and IsFile.
bool IsFolder(FilePort& files, const std::wstring& path) {
  const std::uint32_t attributes = files.GetAttributes(path);
  return attributes != kInvalidAttributes && (attributes & kAttrDirectory) != 0;
}

bool IsFile(FilePort& files, const std::wstring& path) {
  const std::uint32_t attributes = files.GetAttributes(path);
  return attributes != kInvalidAttributes && (attributes & kAttrDirectory) == 0;
}

// The "Local State" text, or "" when it is missing or larger than any real one.
std::string ReadLocalState(FilePort& files, const std::wstring& path) {
  std::uint64_t size = 0;
  bool found = false;
  // The callback returns false to stop after the first match, so only the path's own entry is
  // looked at. Its size lets an oversized file be refused before any byte is read.
  files.Find(path, [&](const FindEntry& e) {
    found = !e.IsFolder();
    size = e.size;
    return false;
  });
  if (!found || size > kMaxLocalStateBytes) return "";
  std::vector<std::uint8_t> bytes;
  // The size is checked again after reading, so the limit holds even if the file changed after
  // Find.
  if (files.ReadFile(path, &bytes) != kOk || bytes.size() > kMaxLocalStateBytes) return "";
  return std::string(bytes.begin(), bytes.end());
}

void AddName(std::vector<std::wstring>* names, const std::wstring& name) {
  for (const std::wstring& n : *names)
    if (EqualsNoCase(n, name)) return;
  names->push_back(name);
}

ChromeProfile Discover(const Ports& ports) {
  ChromeProfile result;
  // Without either port nothing is looked up, and found stays false.
  if (!ports.files || !ports.shell) return result;
  FilePort& files = *ports.files;
  const std::wstring local = ports.shell->SpecialFolder(kCsidlLocalAppData);
  for (const ChromiumBrowser& browser : ChromiumBrowsers()) {
    const std::wstring base = ports.shell->SpecialFolder(browser.csidl);
    if (base.empty()) continue;
    const std::wstring root = base + L"\\" + browser.folder;
    if (!IsFolder(files, root)) continue;
    if (browser.folder_is_profile) {
      const std::wstring folder = browser.folder;
      // The cache of a single-folder profile lives below the local application-data folder. When
      // that folder is unknown, the cache is placed below the browser's own base folder.
      const std::wstring cache_base = local.empty() ? base : local;
      // The profile's name is the last component of the table's folder: for "Opera Software\\Opera
      // Stable" it is "Opera Stable".
      result.profiles.push_back({browser.name, folder.substr(folder.find_last_of(L'\\') + 1), root + L"\\",
                                 cache_base + L"\\" + browser.folder + L"\\Cache\\"});
      continue;
    }
    for (const std::wstring& name : UserDataProfileNames(files, root)) {
      const std::wstring path = root + L"\\" + name + L"\\";
      result.profiles.push_back({browser.name, name, path, path + L"\\Cache\\"});  // as the classic layout named it
    }
  }
  result.found = !result.profiles.empty();
  return result;
}

}  // namespace

std::vector<std::wstring> UserDataProfileNames(FilePort& files, const std::wstring& user_data) {
  std::vector<std::wstring> names;
  for (const std::wstring& name : LocalStateProfileNames(ReadLocalState(files, user_data + L"\\Local State")))
    if (IsFolder(files, user_data + L"\\" + name)) AddName(&names, name);
  // A Local State that names at least one existing folder wins. The folder scan below runs only
  // when it yields none.
  if (!names.empty()) return names;
  if (IsFolder(files, user_data + L"\\Default")) names.push_back(L"Default");
  std::vector<std::wstring> folders;
  // The callback returns true so that every entry of the User Data folder is enumerated.
  files.Find(user_data + L"\\*", [&](const FindEntry& e) {
    if (e.IsFolder() && e.name != L"." && e.name != L"..") folders.push_back(e.name);
    return true;
  });
  for (const std::wstring& name : folders)
    if (IsSafeProfileFolderName(name) && IsFile(files, user_data + L"\\" + name + L"\\History")) AddName(&names, name);
  return names;
}

ChromeProfile FindChromeProfile(const Ports& ports) { return Discover(ports); }

}  // namespace orvane
