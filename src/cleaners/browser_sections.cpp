#include "cleaners/browser_sections.h"

#include <atomic>
#include <memory>
#include <type_traits>

#include "cleaners/chrome/chrome_cleaners.h"
#include "cleaners/firefox/firefox_cleaners.h"
#include "cleaners/ie_cleaners.h"
#include "cleaners/junk_item.h"
#include "scan/browser_table.h"

namespace orvane {

// One cleaner of one browser for one section's kind of trace, whatever its family.
class TraceCleaner {
 public:
  virtual ~TraceCleaner() = default;
  // The texts the section shows: the display list, or the plain list when the cleaner only
  // lists its items. `stop`, when given and set meanwhile, ends a listing of files early.
  virtual const std::vector<std::wstring>& Scan(bool lists_only, const std::atomic<bool>* stop = nullptr) = 0;
  // `stop`, when given and set meanwhile, ends a clean that deletes files one by one early.
  virtual bool Clean(std::vector<SkippedDatabase>* skipped, const std::atomic<bool>* stop) = 0;
  virtual const std::vector<SkippedDatabase>& Skipped() const = 0;
  // The files the clean deleted, by full path; none for a cleaner that deletes no files.
  virtual std::vector<std::wstring> TakeRemovedFiles() = 0;
  // Which browser and profile the scanned items come from; none: the browser alone.
  virtual const std::vector<profile_cleaner::TraceSource>& Sources() const = 0;
};

namespace {

// Firefox and Chrome: profile databases and folders, which can be locked by the browser.
template <class Cleaner>
class ProfileCleaner : public TraceCleaner {
 public:
  ProfileCleaner(const Ports& ports, BrowserRun& run) : cleaner_(ports, run) {}
  const std::vector<std::wstring>& Scan(bool lists_only, const std::atomic<bool>* stop) override {
    cleaner_.Stop = stop;
    cleaner_.ScanWithFlag();
    if (lists_only) cleaner_.FillDisplayList();
    return cleaner_.DisplayItems;
  }
  bool Clean(std::vector<SkippedDatabase>* skipped, const std::atomic<bool>* stop) override {
    cleaner_.Stop = stop;
    cleaner_.Clean();
    skipped->insert(skipped->end(), cleaner_.Skipped.begin(), cleaner_.Skipped.end());
    return cleaner_.Skipped.empty();
  }
  const std::vector<SkippedDatabase>& Skipped() const override { return cleaner_.Skipped; }
  std::vector<std::wstring> TakeRemovedFiles() override { return std::move(cleaner_.Removed); }
  const std::vector<profile_cleaner::TraceSource>& Sources() const override { return cleaner_.Sources; }

 private:
  Cleaner cleaner_;
};

// Internet Explorer: entries of the URL cache, which tell no more than whether they went.
template <class Cleaner>
class UrlCacheCleaner : public TraceCleaner {
 public:
  UrlCacheCleaner(const Ports& ports, BrowserRun& run) : cleaner_(Make(ports, run)) {}
  const std::vector<std::wstring>& Scan(bool, const std::atomic<bool>*) override {
    cleaner_.ScanWithoutFlag();
    cleaner_.FillDisplayList();
    return cleaner_.DisplayItems;
  }
  bool Clean(std::vector<SkippedDatabase>*, const std::atomic<bool>*) override { return cleaner_.Clean(); }
  const std::vector<SkippedDatabase>& Skipped() const override { return none_; }
  std::vector<std::wstring> TakeRemovedFiles() override { return {}; }
  const std::vector<profile_cleaner::TraceSource>& Sources() const override { return no_sources_; }

 private:
  static Cleaner Make(const Ports& ports, BrowserRun& run) {
    if constexpr (std::is_same_v<Cleaner, ie_cookies>)
      return Cleaner(*ports.url_cache, run.CookieKeepList(ports.registry));
    else
      return Cleaner(*ports.url_cache);
  }
  Cleaner cleaner_;
  const std::vector<SkippedDatabase> none_;
  const std::vector<profile_cleaner::TraceSource> no_sources_;
};

template <class Adapter>
std::unique_ptr<TraceCleaner> Make(const Ports& ports, BrowserRun& run) {
  return std::make_unique<Adapter>(ports, run);
}

// The class that cleans each kind of trace, per browser; which pairs exist is the browser
// table's to say.
struct CleanerClass {
  Browser browser;
  StepKind kind;
  std::unique_ptr<TraceCleaner> (*make)(const Ports&, BrowserRun&);
};
const CleanerClass kClasses[] = {
    {Browser::InternetExplorer, StepKind::CookieCleaner, Make<UrlCacheCleaner<ie_cookies>>},
    {Browser::InternetExplorer, StepKind::HistoryCleaner, Make<UrlCacheCleaner<ie_history>>},
    {Browser::InternetExplorer, StepKind::CacheCleaner, Make<UrlCacheCleaner<ie_cache>>},
    {Browser::Firefox, StepKind::CookieCleaner, Make<ProfileCleaner<firefox_cookies>>},
    {Browser::Firefox, StepKind::HistoryCleaner, Make<ProfileCleaner<firefox_history>>},
    {Browser::Firefox, StepKind::CacheCleaner, Make<ProfileCleaner<firefox_cache>>},
    {Browser::Firefox, StepKind::TypedUrlCleaner, Make<ProfileCleaner<firefox_typedurl>>},
    {Browser::Firefox, StepKind::FormHistoryCleaner, Make<ProfileCleaner<firefox_autocompletelist>>},
    {Browser::Chrome, StepKind::CookieCleaner, Make<ProfileCleaner<chrome_cookies>>},
    {Browser::Chrome, StepKind::HistoryCleaner, Make<ProfileCleaner<chrome_history>>},
    {Browser::Chrome, StepKind::CacheCleaner, Make<ProfileCleaner<chrome_cache>>},
    {Browser::Chrome, StepKind::TypedUrlCleaner, Make<ProfileCleaner<chrome_typedurl>>},
    {Browser::Chrome, StepKind::FormHistoryCleaner, Make<ProfileCleaner<chrome_autocomplete>>},
};

// The cleaner of the pair and its table row; null when the browser has no cleaner for the
// section, or its port is missing.
std::unique_ptr<TraceCleaner> CleanerFor(const Ports& ports, BrowserRun& run, Browser browser, int section,
                                           const BrowserSectionCleaner** row) {
  if (!IsBrowserSection(section)) return nullptr;
  *row = BrowserCleanerOf(browser, static_cast<Section>(section));
  if (*row == nullptr) return nullptr;
  if (browser == Browser::InternetExplorer ? ports.url_cache == nullptr : ports.files == nullptr) return nullptr;
  for (const CleanerClass& c : kClasses)
    if (c.browser == browser && c.kind == (*row)->step) return c.make(ports, run);
  return nullptr;
}

}  // namespace

SectionListingAhead::SectionListingAhead() = default;

SectionListingAhead::~SectionListingAhead() { Cancel(); }

void SectionListingAhead::Start(const Ports& ports, BrowserRun& run, std::vector<SectionOfBrowser> order) {
  Cancel();
  stop_.store(false);
  for (const SectionOfBrowser& pair : order) slots_.push_back(Slot{pair, false, {}});
  thread_ = std::thread([this, &ports, &run] {
    for (std::size_t i = 0; i < slots_.size() && !stop_.load(); ++i) {
      const SectionOfBrowser pair = slots_[i].pair;  // the pairs never change while the thread runs
      Listing listing;
      const BrowserSectionCleaner* row = nullptr;
      listing.cleaner = CleanerFor(ports, run, pair.browser, pair.section, &row);
      if (listing.cleaner) listing.items = &listing.cleaner->Scan(row->lists_only, &stop_);
      std::lock_guard<std::mutex> lock(mutex_);
      slots_[i].listing = std::move(listing);
      slots_[i].done = true;
      listed_.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    listed_.notify_all();
  });
}

SectionListingAhead::Listing SectionListingAhead::Take(Browser browser, int section) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (Slot& slot : slots_) {
    if (slot.pair.browser != browser || slot.pair.section != section) continue;
    listed_.wait(lock, [&] { return slot.done || finished_; });
    // Handed over once: the slot keeps no pointer into the cleaner it gave away.
    Listing taken = std::move(slot.listing);
    slot.listing = Listing{};
    return taken;
  }
  return {};
}

std::vector<SectionOfBrowser> ListingAheadOrder(const SectionFlags& flags, const std::vector<Browser>& selected) {
  constexpr int kCache = static_cast<int>(Section::InternetCache);
  std::vector<SectionOfBrowser> order;
  if (!flags[kCache]) return order;
  for (Browser browser : selected) order.push_back({kCache, browser});
  return order;
}

void SectionListingAhead::Cancel() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  slots_.clear();
  finished_ = false;
}

void ScanBrowserSection(CScanContext& context, const Ports& ports, BrowserRun& run, Browser browser, int section,
                        SectionListingAhead* ahead) {
  SectionListingAhead::Listing listed = ahead ? ahead->Take(browser, section) : SectionListingAhead::Listing{};
  if (!listed.items) {
    const BrowserSectionCleaner* row = nullptr;
    listed.cleaner = CleanerFor(ports, run, browser, section, &row);
    if (!listed.cleaner) return;
    listed.items = &listed.cleaner->Scan(row->lists_only);
  }
  TraceCleaner* cleaner = listed.cleaner.get();
  const std::vector<std::wstring>& items = *listed.items;
  const std::wstring label = BrowserSectionLabel(section);
  // The title names the browser and profile of each item; it is built once per profile.
  const std::vector<profile_cleaner::TraceSource>& sources = cleaner->Sources();
  std::size_t source = 0;
  std::size_t source_end = sources.empty() ? items.size() : 0;
  std::wstring title = label;
  JunkItemTexts texts;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!context.IsRunning()) break;
    while (i >= source_end && source < sources.size()) {
      source_end = sources[source].end;
      title = SourceTitle(label, sources[source++].source);
    }
    AddJunkItem(context, label, items[i], title, texts);
  }
  for (const SkippedDatabase& s : cleaner->Skipped()) context.observer().Notice(SkippedNotice(browser, s));
}

bool CleanBrowserSection(const Ports& ports, BrowserRun& run, Browser browser, int section,
                         std::vector<SkippedDatabase>* skipped, const std::atomic<bool>* stop,
                         std::vector<std::wstring>* removed_files) {
  // Without its cache this browser's traces cannot even be looked at: not clean.
  if (browser == Browser::InternetExplorer && ports.url_cache == nullptr) return false;
  const BrowserSectionCleaner* row = nullptr;
  std::unique_ptr<TraceCleaner> cleaner = CleanerFor(ports, run, browser, section, &row);
  if (!cleaner) return true;  // nothing of this browser's in the section
  const bool complete = cleaner->Clean(skipped, stop);
  if (removed_files) *removed_files = cleaner->TakeRemovedFiles();
  return complete;
}

bool CleanBrowserSection(const Ports& ports, BrowserRun& run, Browser browser, int section, NoticeObserver& notices) {
  std::vector<SkippedDatabase> skipped;
  const bool complete = CleanBrowserSection(ports, run, browser, section, &skipped);
  for (const SkippedDatabase& s : skipped) notices.Notice(SkippedNotice(browser, s));
  return complete;
}

std::wstring SkippedNotice(Browser browser, const SkippedDatabase& skipped) {
  const std::wstring who = skipped.source.empty() ? std::wstring(BrowserName(browser)) : skipped.source;
  return who + L": skipped " + skipped.path + L": " + skipped.reason;
}

std::wstring SourceTitle(const std::wstring& label, const std::wstring& source) {
  return source.empty() ? label : label + L" (" + source + L")";
}

}  // namespace orvane
