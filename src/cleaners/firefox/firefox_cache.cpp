/*
 * Lists and deletes the files in each Firefox profile's cache folders, both the classic Cache
 * folders and cache2. Scan fills Items and Sources. Clean fills Removed and reports, per folder,
 * how many files stayed.
 */
#include "cleaners/firefox/firefox_cleaners.h"

#include "cleaners/folder_walk.h"
#include "base/text.h"
#include "platform/ports.h"

namespace orvane {

firefox_cache::firefox_cache(const Ports& ports, BrowserRun& run)
    : firefox_base(ports, run, L"Firefox Cache", L"Clears the Firefox cache", L"firefox.exe", L"Firefox") {}

// The classic "Cache" folder of the profile and of its local counterpart, then the
// "cache2" folder today's Firefox keeps under the local profile folder.
std::vector<std::wstring> firefox_cache::CacheFolders(const FirefoxProfileFolders& f) {
  std::vector<std::wstring> folders;
  folders.push_back(f.profile + L"\\Cache\\");
  // local_profile is empty when no local application-data folder is known; then only the roaming
  // Cache folder is listed here.
  if (!f.local_profile.empty()) folders.push_back(f.local_profile + L"\\Cache\\");
  folders.push_back(f.cache2_parent + L"\\cache2\\");
  return folders;
}

void firefox_cache::Scan(bool) {
  Items.clear();
  Skipped.clear();
  Sources.clear();
  if (!Profile.found) return;
  for (const FirefoxProfileFolders& f : Profile.folders) {
    for (const std::wstring& folder : CacheFolders(f))
      WalkFolder(*ports_.files, folder, {L"*.*"}, WalkOptions{true, false, Stop}, &Items);
    // Sources records the running total of Items after each profile, so each count marks where
    // that profile's files end.
    Sources.push_back({Items.size(), f.Source()});
  }
}

void firefox_cache::Clean() {
  Skipped.clear();
  Removed.clear();
  if (!Profile.found) return;
  for (const FirefoxProfileFolders& f : Profile.folders) {
    for (const std::wstring& folder : CacheFolders(f)) {
      // This walk differs from Scan's in its second option and in a thread count. It returns how
      // many files were left behind: 12 gives "12 files could not be deleted, ...".
      const std::size_t stayed = WalkFolder(*ports_.files, folder, {L"*.*"}, WalkOptions{true, true, Stop, kCacheDeleteThreads}, &Removed);
      if (stayed > 0)
        Skipped.push_back({folder,
                           Decimal(static_cast<std::int64_t>(stayed)) +
                               L" files could not be deleted, most likely because the browser is running",
                           f.Source()});
    }
  }
}

}  // namespace orvane
