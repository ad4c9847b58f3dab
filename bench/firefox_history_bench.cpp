// The Firefox history scan on a profile with 100,000 visits, against a plain SQLite SELECT of
// the same rows (the scan's own statement) in the same run. Natively the profile lives in the
// in-memory file system (the scan then also pays for lending SQLite a real copy); under Wine it
// is a real profile.
//
// Measured: the history cleaner's scan (find the profile, open places.sqlite, list the visited
// addresses), which has the goal; and, for information, the whole history section, which also
// turns every address into a problem record through the scan context.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/silent_observer.h"
#include "scan/error.h"
#include "cleaners/browser_sections.h"
#include "cleaners/firefox/firefox_cleaners.h"
#include "cleaners/firefox/firefox_profile.h"
#include "base/utf16.h"
#include "platform/ports.h"
#include "scan/scan_context.h"
#include "scan/scan_pacing.h"

#ifdef _WIN32
#include "platform/win32/win32_ports.h"
#else
#include "platform/memory/memory_databases.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_shell.h"
#include "platform/memory/test_clock.h"
#endif

using namespace orvane;

namespace {

constexpr int kVisits = 100000;
constexpr int kPlaces = 25000;
const char kRows[] = "SELECT * FROM moz_places WHERE id IN (SELECT place_id FROM moz_historyvisits)";

// A places database in today's shape, every place visited four times.
void BuildHistory(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
               "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR,"
               " rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL,"
               " typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER,"
               " guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL);"
               "CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER,"
               " visit_date INTEGER, visit_type INTEGER, session INTEGER);"
               "CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* place = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO moz_places (id, url, title, visit_count) VALUES (?, ?, ?, 4)", -1, &place, nullptr);
  for (int i = 1; i <= kPlaces; ++i) {
    const std::string url = "https://site" + std::to_string(i % 997) + ".example/articles/" + std::to_string(i) +
                            "?ref=newsletter&utm_source=mail";
    const std::string title = "Article number " + std::to_string(i);
    sqlite3_bind_int(place, 1, i);
    sqlite3_bind_text(place, 2, url.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(place, 3, title.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(place);
    sqlite3_reset(place);
  }
  sqlite3_finalize(place);
  sqlite3_stmt* visit = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (?, ?, 1)", -1,
                     &visit, nullptr);
  for (int v = 0; v < kVisits; ++v) {
    sqlite3_bind_int(visit, 1, v % kPlaces + 1);
    sqlite3_bind_int64(visit, 2, 1700000000000000LL + v);
    sqlite3_step(visit);
    sqlite3_reset(visit);
  }
  sqlite3_finalize(visit);
  sqlite3_exec(db, "COMMIT; VACUUM;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::size_t PlainSelect(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, kRows, -1, &stmt, nullptr);
  std::vector<std::string> urls;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    urls.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return urls.size();
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path work = fs::temp_directory_path() / "orvane-history-bench";
  fs::create_directories(work);
  const fs::path built = work / "places.sqlite";
  fs::remove(built);
  BuildHistory(built.string());

  SilentObserver observer;
  NoPacing pacing;
  SectionCounters counters;
#ifdef _WIN32
  Win32Ports platform;
  Ports ports = platform.All();
  const std::wstring roaming = platform.shell.SpecialFolder(kCsidlAppData);
  // The real profile folder: the database the scan reads is the one the baseline reads.
  const std::wstring profile = roaming + L"\\Mozilla\\Firefox\\Profiles\\bench.default";
  fs::create_directories(fs::path(profile));
  std::ofstream(fs::path(roaming + L"\\Mozilla\\Firefox\\profiles.ini"))
      << "[Profile0]\nIsRelative=1\nPath=Profiles/bench.default\n";
  fs::copy_file(built, fs::path(profile + L"\\places.sqlite"), fs::copy_options::overwrite_existing);
  const std::string baseline_file = ToUtf8(profile + L"\\places.sqlite");
#else
  MemoryFiles files;
  MemoryShell shell;
  MemoryDatabases databases(files);
  TestClock clock;
  shell.SetSpecialFolder(kCsidlAppData, L"C:\\users\\bench\\AppData\\Roaming");
  shell.SetSpecialFolder(kCsidlLocalAppData, L"C:\\users\\bench\\AppData\\Local");
  files.AddFile(L"C:\\users\\bench\\AppData\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                "[Profile0]\nIsRelative=1\nPath=Profiles/bench.default\n");
  files.AddFolder(L"C:\\users\\bench\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\bench.default");
  files.WriteFile(L"C:\\users\\bench\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\bench.default\\places.sqlite",
                  ReadAll(built));
  Ports ports;
  ports.files = &files;
  ports.shell = &shell;
  ports.databases = &databases;
  ports.clock = &clock;
  const std::string baseline_file = built.string();
#endif

  BrowserRun browsers;  // one run for every round: the profile is found once, as in a scan
  std::size_t plain_rows = 0;
  std::size_t listed_rows = 0;
  std::size_t scan_rows = 0;
  // Rounds alternate the three pieces of work, so that a machine busy with something else
  // slows all of them alike; the best time of each counts.
  double baseline = 1e300, cleaner_time = 1e300, section_time = 1e300;
  for (int round = 0; round < 9; ++round) {
    baseline = std::min(baseline, orvane_bench::BestOf(1, [&] { plain_rows = PlainSelect(baseline_file); }));
    cleaner_time = std::min(cleaner_time, orvane_bench::BestOf(1, [&] {
      firefox_history history(ports, browsers);
      history.ScanWithFlag();
      listed_rows = history.DisplayItems.size();
    }));
    section_time = std::min(section_time, orvane_bench::BestOf(1, [&] {
      CErrorListEx errors;
      CScanContext context(observer, pacing, counters, *ports.files);
      context.Errors = &errors;
      context.Running.store(1);
      context.BeginOwnSection(18, 18);
      ScanBrowserSection(context, ports, browsers, Browser::Firefox, 18);
      scan_rows = errors.Count();
    }));
  }
  if (listed_rows != plain_rows || scan_rows != plain_rows || plain_rows != static_cast<std::size_t>(kPlaces)) {
    std::printf("firefox history: listed %zu rows, %zu problems, the plain select %zu (expected %d)\n", listed_rows,
                scan_rows, plain_rows, kPlaces);
    return 1;
  }
  orvane_bench::PrintRatio("firefox history scan, 100000 visits", cleaner_time, baseline, 1.5);
  std::printf("firefox history section with %zu problem records: ratio %.2f (information; section %.3f s)\n",
              scan_rows, section_time / baseline, section_time);
#ifdef _WIN32
  fs::remove_all(fs::path(roaming + L"\\Mozilla"));
#endif
  fs::remove_all(work);
  return 0;
}
