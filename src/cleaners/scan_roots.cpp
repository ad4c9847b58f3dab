#include "cleaners/scan_roots.h"

#include "cleaners/chrome/chrome_profile.h"
#include "cleaners/firefox/firefox_cleaners.h"
#include "cleaners/firefox/firefox_profile.h"
#include "cleaners/junk_file_scan.h"
#include "cleaners/temp_folder_scan.h"
#include "scan/scan_plan.h"
#include "scan/sections.h"

namespace orvane {
namespace {

using Roots = std::vector<std::wstring>;

Roots ShortcutRoots(const Ports& ports, const ScanStep& step) {
  return {ShortcutSearchFolder(*ports.files, step.path)};
}

Roots TempRoots(const Ports& ports, const ScanStep& step) { return TempFoldersToScan(ports, step.flag == 1); }

Roots FirefoxCacheRoots(const Ports& ports) {
  Roots roots;
  for (const FirefoxProfileFolders& profile : FindFirefoxProfile(ports).folders)
    for (std::wstring& folder : firefox_cache::CacheFolders(profile)) roots.push_back(std::move(folder));
  return roots;
}

Roots ChromeCacheRoots(const Ports& ports) {
  Roots roots;
  for (const ChromiumProfileFolder& profile : FindChromeProfile(ports).profiles) roots.push_back(profile.cache);
  return roots;
}

// Internet Explorer's cache traces are entries of the URL cache, not files: it has no row.
struct BrowserCache {
  Browser browser;
  Roots (*roots)(const Ports&);
};
const BrowserCache kBrowserCaches[] = {
    {Browser::Firefox, FirefoxCacheRoots},
    {Browser::Chrome, ChromeCacheRoots},
};

Roots CacheRoots(const Ports& ports, const ScanStep& step) {
  for (const BrowserCache& cache : kBrowserCaches)
    if (step.browser == cache.browser) return cache.roots(ports);
  return {};
}

// The scan steps that list files from a folder of their own. The log-file search is not here:
// it searches the Windows folder and the profile, whose folders belong to Windows and to
// programs that expect them even when empty. A dead shortcut's folder (a program's group in
// the Start Menu) goes once empty, but nothing above it: those folders are the user's.
struct FileStep {
  StepKind kind;
  EmptiedFolderRule rule;
  Roots (*roots)(const Ports&, const ScanStep&);
};
const FileStep kFileSteps[] = {
    {StepKind::ShortcutScan, EmptiedFolderRule::OwnFolder, ShortcutRoots},
    {StepKind::TempFolderScan, EmptiedFolderRule::UpToRoot, TempRoots},
    {StepKind::CacheCleaner, EmptiedFolderRule::UpToRoot, CacheRoots},
};

const FileStep* FileStepOf(StepKind kind) {
  for (const FileStep& step : kFileSteps)
    if (step.kind == kind) return &step;
  return nullptr;
}

std::wstring WithoutTrailingBackslash(std::wstring folder) {
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

}  // namespace

ScanRoots ScanRootsOfSection(const Ports& ports, int section) {
  ScanRoots result;
  if (section < 0 || section >= kSectionCount || ports.files == nullptr) return result;
  // A section lists files through one kind of step, possibly once per browser.
  for (const ScanStep& step : PlanOfSection(section).steps) {
    const FileStep* file_step = FileStepOf(step.kind);
    if (file_step == nullptr) continue;
    result.rule = file_step->rule;
    for (std::wstring& root : file_step->roots(ports, step)) {
      root = WithoutTrailingBackslash(std::move(root));
      // A drive root ("C:") would let the walk climb over the whole drive.
      if (root.find(L'\\') != std::wstring::npos) result.roots.push_back(std::move(root));
    }
  }
  return result;
}

}  // namespace orvane
