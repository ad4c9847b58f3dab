// The Chrome cleaners that work on the profile's SQLite databases. The statements of each
// cleaner are tables: the classic ones first, then what today's schema needs beside them;
// statements whose tables a database does not have are skipped.
#include "cleaners/chrome/chrome_cleaners.h"

#include "cleaners/kept_cookies.h"
#include "core/cookie_keep_list.h"

namespace orvane {
namespace {

// The file names start with a backslash and are appended to each profile's folder.
const std::vector<const wchar_t*> kHistoryFiles = {L"\\history"};
// Both the classic location and today's Network subfolder are tried, and each one that exists is
// worked on.
const std::vector<const wchar_t*> kCookieFiles = {L"\\cookies", L"\\Network\\Cookies"};
const std::vector<const wchar_t*> kWebDataFiles = {L"\\web data"};

// The third field selects the result columns that fill the format's %s in order. Here only column
// 0, the address, is shown. The join yields one row per visit, so an address visited three times
// is listed three times.
const std::vector<RowQuery> kHistoryRows = {
    {"SELECT urls.url, urls.title, urls.visit_count, urls.typed_count, urls.last_visit_time, urls.hidden,"
     " visits.visit_time, visits.from_visit, visits.transition FROM urls, visits WHERE  urls.id = visits.url",
     L"%s", {0}},
};
// Only addresses with visits are deleted from urls, so rows with a visit count of zero stay.
const std::vector<CleanChange> kHistoryClean = {
    {"DELETE FROM visit_source"},
    {"DELETE FROM visits"},
    {"DELETE FROM segments"},
    {"DELETE FROM segment_usage"},
    {"DELETE FROM urls where visit_count > 0"},
    // Today's history also keeps search terms, page annotations and visit clusters.
    {"DELETE FROM keyword_search_terms"},
    {"DELETE FROM content_annotations"},
    {"DELETE FROM context_annotations"},
    {"DELETE FROM clusters"},
    {"DELETE FROM clusters_and_visits"},
    {"DELETE FROM cluster_keywords"},
    {"DELETE FROM cluster_visit_duplicates"},
    {"DELETE FROM visited_links"},
};

// The columns 0, 1, 3 and 4 leave out the expiry time. A row with host h, path /, name n and value
// v shows as "hostkey - h path - / name - n value - v".
const std::vector<RowQuery> kCookieRows = {
    {"select host_key,  path,  expires_utc, name, value from cookies",
     L"hostkey - %s path - %s name - %s value - %s", {0, 1, 3, 4}},
};
const std::vector<CleanChange> kCookieClean = {{"DELETE FROM cookies"}};

const std::vector<RowQuery> kTypedRows = {
    {"select id, name, url_id FROM segments", L"id- %s url - %s name - %s ", {0, 1, 2}},
    // Addresses typed into the address bar.
    {"select id, url, title FROM urls WHERE typed_count > 0", L"id- %s url - %s name - %s ", {0, 1, 2}},
};
// Typed addresses are not deleted. Their typed count is reset to zero instead, so the pages stay
// in the history while dropping out of the typed list.
const std::vector<CleanChange> kTypedClean = {
    {"DELETE FROM segments"},
    {"UPDATE urls SET typed_count = 0 WHERE typed_count > 0"},
};

// These queries read the Web Data file. Any whose table a given file lacks is skipped.
const std::vector<RowQuery> kAutocompleteRows = {
    {"select name, value FROM autofill", L"auto fill value name - %s, value -%s", {0, 1}},
    {"select name_on_card FROM credit_cards", L"name on credit card - %s", {0}},
    {"select date_created FROM autofill_dates", L"date created - %s", {0}},
    {"select company_name FROM autofill_profiles", L"profile company name - %s", {0}},
    {"select first_name FROM autofill_profile_names", L"profile first names - %s", {0}},
    {"select email FROM autofill_profile_emails", L"profile email - %s", {0}},
    {"select number FROM autofill_profile_phones", L"profile phone - %s", {0}},
    // Today's Web Data: the newer autocomplete store, addresses as typed tokens, bank
    // account numbers and card security codes saved on this computer.
    {"select name, value FROM autocomplete", L"auto fill value name - %s, value -%s", {0, 1}},
    {"select value FROM address_type_tokens", L"profile address - %s", {0}},
    {"select nickname FROM local_ibans", L"bank account - %s", {0}},
    {"select guid FROM local_stored_cvc", L"card security code of - %s", {0}},
};
// Clearing the addresses table here removes saved addresses beside their type tokens, although no
// query above lists that table.
const std::vector<CleanChange> kAutocompleteClean = {
    {"DELETE FROM credit_cards"},
    {"DELETE FROM autofill"},
    {"DELETE FROM autofill_dates"},
    {"DELETE FROM autofill_profiles"},
    {"DELETE FROM autofill_profile_names"},
    {"DELETE FROM autofill_profile_emails"},
    {"DELETE FROM autofill_profile_phones"},
    {"DELETE FROM autocomplete"},
    {"DELETE FROM addresses"},
    {"DELETE FROM address_type_tokens"},
    {"DELETE FROM local_ibans"},
    {"DELETE FROM local_stored_cvc"},
};

}  // namespace

chrome_history::chrome_history(const Ports& ports, BrowserRun& run)
    : chrome_base(ports, run, L"chrome History", L"Removes chrome history records", L"chrome.exe", L"chrome") {}
void chrome_history::Scan(bool) { ScanDatabase(kHistoryFiles, kHistoryRows); }
void chrome_history::Clean() { CleanDatabase(kHistoryFiles, kHistoryClean); }

// Unlike the history cleaner, this one passes empty process and browser names.
chrome_cookies::chrome_cookies(const Ports& ports, BrowserRun& run) : chrome_base(ports, run, L"chrome Cookies", L"Removes chrome cookies", L"", L"") {}
// The cookies of the hosts on the keep list are neither listed nor deleted.
void chrome_cookies::Scan(bool) {
  // The run's keep list is used when one was given; otherwise the setting is read.
  const std::vector<std::wstring> kept = run_.CookieKeepList(ports_.registry);
  // With nothing to keep, the plain statements run unchanged.
  if (kept.empty()) return ScanDatabase(kCookieFiles, kCookieRows);
  std::vector<RowQuery> rows = kCookieRows;
  // Each query is rewritten on its host_key column so that the kept hosts' cookies are left out.
  // The setup built from the list is passed along with it.
  for (RowQuery& q : rows) q.sql = ExceptKeptHosts(q.sql, "host_key");
  ScanDatabase(kCookieFiles, rows, KeptHostsSetup(kept));
}
void chrome_cookies::Clean() {
  const std::vector<std::wstring> kept = run_.CookieKeepList(ports_.registry);
  if (kept.empty()) return CleanDatabase(kCookieFiles, kCookieClean);
  // The single DELETE is rewritten the same way, so the scan and the clean leave out the same
  // hosts.
  const std::vector<CleanChange> changes = {{ExceptKeptHosts("DELETE FROM cookies", "host_key")}};
  CleanDatabase(kCookieFiles, changes, KeptHostsSetup(kept));
}

chrome_typedurl::chrome_typedurl(const Ports& ports, BrowserRun& run) : chrome_base(ports, run, L"chrome typedurl", L"Removes chrome typedurl", L"", L"") {}
// Typed addresses and segments live in the history file, so this cleaner opens the same file as
// chrome_history.
void chrome_typedurl::Scan(bool) { ScanDatabase(kHistoryFiles, kTypedRows); }
void chrome_typedurl::Clean() { CleanDatabase(kHistoryFiles, kTypedClean); }

chrome_autocomplete::chrome_autocomplete(const Ports& ports, BrowserRun& run)
    : chrome_base(ports, run, L"chrome autocomplete", L"Removes chrome autocomplete", L"", L"") {}
// Form data comes from the profile's Web Data file.
void chrome_autocomplete::Scan(bool) { ScanDatabase(kWebDataFiles, kAutocompleteRows); }
void chrome_autocomplete::Clean() { CleanDatabase(kWebDataFiles, kAutocompleteClean); }

}  // namespace orvane
