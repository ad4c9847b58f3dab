// The Firefox cleaners that work on the profile's SQLite databases. The statements of each
// cleaner are tables: the classic ones first, then what today's schema needs beside them;
// statements whose tables a database does not have are skipped.
#include "cleaners/firefox/firefox_cleaners.h"

#include "cleaners/kept_cookies.h"
#include "core/cookie_keep_list.h"

namespace orvane {
namespace {

// Firefox keeps one moz_places row per address; visits, bookmarks and keywords refer to it.
// Rows still used by a bookmark (or, today, a keyword: foreign_count) must stay, or the
// bookmark would point at nothing and be dropped by the browser's own maintenance.
const CleanChange kDeleteUnusedPlaces = {
    "DELETE FROM moz_places WHERE foreign_count = 0 AND id NOT IN (SELECT place_id FROM moz_historyvisits)",
    "DELETE FROM moz_places WHERE id NOT IN (SELECT place_id FROM moz_historyvisits)"
    " AND id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk NOT NULL)"};

// Rows of today's schema that describe addresses no longer in moz_places.
const CleanChange kDeleteOrphanInput = {"DELETE FROM moz_inputhistory WHERE place_id NOT IN (SELECT id FROM moz_places)"};
const CleanChange kDeleteOrphanAnnotations = {"DELETE FROM moz_annos WHERE place_id NOT IN (SELECT id FROM moz_places)"};
const CleanChange kDeleteOrphanOrigins = {
    "DELETE FROM moz_origins WHERE id NOT IN (SELECT origin_id FROM moz_places WHERE origin_id NOT NULL)"};
const CleanChange kDeleteOrphanPlaceExtras = {
    "DELETE FROM moz_places_extra WHERE place_id NOT IN (SELECT id FROM moz_places)"};
const CleanChange kDeleteOrphanVisitExtras = {
    "DELETE FROM moz_historyvisits_extra WHERE visit_id NOT IN (SELECT id FROM moz_historyvisits)"};

const std::vector<RowQuery> kHistoryRows = {
    // Only addresses that were visited: rows kept for bookmarks are no history.
    {"SELECT * FROM moz_places WHERE id IN (SELECT place_id FROM moz_historyvisits)", L"%s", {1}},
};
const std::vector<CleanChange> kHistoryClean = {
    {"DELETE FROM moz_historyvisits"},
    kDeleteUnusedPlaces,
    kDeleteOrphanInput,
    kDeleteOrphanAnnotations,
    kDeleteOrphanOrigins,
    kDeleteOrphanPlaceExtras,
    kDeleteOrphanVisitExtras,
    {"DELETE FROM moz_places_metadata"},
    {"DELETE FROM moz_places_metadata_search_queries"},
};

const std::vector<RowQuery> kCookieRows = {
    {"SELECT host,name,value,isSecure  FROM moz_cookies", L"profile host - %s , name - %s", {0, 1}},
};
const std::vector<CleanChange> kCookieClean = {{"DELETE FROM moz_cookies"}};

const std::vector<RowQuery> kFormRows = {
    {"SELECT fieldname, value FROM moz_formhistory", L"profile fieldname - %s value -%s", {0, 1}},
};
const std::vector<CleanChange> kFormClean = {
    {"DELETE FROM moz_formhistory"},
    // Today's form history also records where each entry was typed.
    {"DELETE FROM moz_history_to_sources"},
    {"DELETE FROM moz_sources"},
};

const std::vector<RowQuery> kTypedRows = {
    {"SELECT url, title FROM moz_places where typed >= 1", L"profile fieldname - %s value -%s", {0, 1}},
    // What was typed into the address bar to reach an address.
    {"SELECT moz_places.url, moz_inputhistory.input FROM moz_inputhistory, moz_places"
     " WHERE moz_places.id = moz_inputhistory.place_id",
     L"profile fieldname - %s value -%s", {0, 1}},
};
const std::vector<CleanChange> kTypedClean = {
    // Typed addresses go unless a bookmark uses them; those only lose their typed mark.
    {"DELETE FROM moz_places WHERE typed >= 1 AND foreign_count = 0",
     "DELETE FROM moz_places WHERE typed >= 1 AND id NOT IN (SELECT fk FROM moz_bookmarks WHERE fk NOT NULL)"},
    {"UPDATE moz_places SET typed = 0 WHERE typed >= 1"},
    {"DELETE FROM moz_historyvisits WHERE place_id NOT IN (SELECT id FROM moz_places)"},
    {"DELETE FROM moz_inputhistory"},
    kDeleteOrphanAnnotations,
    kDeleteOrphanOrigins,
    kDeleteOrphanPlaceExtras,
    kDeleteOrphanVisitExtras,
};

const wchar_t kPlaces[] = L"\\places.sqlite";

}  // namespace

firefox_history::firefox_history(const Ports& ports, BrowserRun& run)
    : firefox_base(ports, run, L"Firefox History", L"Removes Firefox history records", L"firefox.exe", L"Firefox") {}
void firefox_history::Scan(bool) { ScanDatabase(kPlaces, kHistoryRows); }
void firefox_history::Clean() { CleanDatabase(kPlaces, kHistoryClean); }

firefox_cookies::firefox_cookies(const Ports& ports, BrowserRun& run) : firefox_base(ports, run, L"Firefox Cookies", L"Removes Firefox cookies", L"", L"") {}
// The cookies of the hosts on the keep list are neither listed nor deleted.
void firefox_cookies::Scan(bool) {
  const std::vector<std::wstring> kept = run_.CookieKeepList(ports_.registry);
  if (kept.empty()) return ScanDatabase(L"\\cookies.sqlite", kCookieRows);
  std::vector<RowQuery> rows = kCookieRows;
  for (RowQuery& q : rows) q.sql = ExceptKeptHosts(q.sql, "host");
  ScanDatabase(L"\\cookies.sqlite", rows, KeptHostsSetup(kept));
}
void firefox_cookies::Clean() {
  const std::vector<std::wstring> kept = run_.CookieKeepList(ports_.registry);
  if (kept.empty()) return CleanDatabase(L"\\cookies.sqlite", kCookieClean);
  const std::vector<CleanChange> changes = {{ExceptKeptHosts("DELETE FROM moz_cookies", "host")}};
  CleanDatabase(L"\\cookies.sqlite", changes, KeptHostsSetup(kept));
}

firefox_autocompletelist::firefox_autocompletelist(const Ports& ports, BrowserRun& run)
    : firefox_base(ports, run, L"Firefox History", L"Removes Firefox history records", L"firefox.exe", L"Firefox") {}
void firefox_autocompletelist::Scan(bool) { ScanDatabase(L"\\formhistory.sqlite", kFormRows); }
void firefox_autocompletelist::Clean() { CleanDatabase(L"\\formhistory.sqlite", kFormClean); }

firefox_typedurl::firefox_typedurl(const Ports& ports, BrowserRun& run)
    : firefox_base(ports, run, L"Firefox History", L"Removes Firefox history records", L"firefox.exe", L"Firefox") {}
void firefox_typedurl::Scan(bool) { ScanDatabase(kPlaces, kTypedRows); }
void firefox_typedurl::Clean() { CleanDatabase(kPlaces, kTypedClean); }

}  // namespace orvane
