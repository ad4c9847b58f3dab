// The floor under Wine for the browser sections of the peer benchmark: a bare program doing
// the unavoidable I/O of the same scan and clean on the same profiles, with no problem list,
// no backup and no log. scripts/bench-peer.sh times it beside orvane-cli so that the note can
// say how much of Orvane's time is Wine's own cost (process start, file deletes, SQLite pages)
// and how much is Orvane's.
//   peer_floor start          a process that starts and ends (Wine's start-up cost)
//   peer_floor scan FOLDER    lists every cache file and reads every row of the databases
//   peer_floor clean FOLDER   deletes every cache file, empties the tables, VACUUMs
// FOLDER is the user's profile folder; the profiles are found below it by their file names.
#include <windows.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t* const kDatabaseNames[] = {L"places.sqlite", L"cookies.sqlite", L"formhistory.sqlite",
                                         L"History", L"Cookies", L"Web Data"};
const wchar_t* const kCacheFolderNames[] = {L"cache2", L"Cache"};

struct Found {
  std::vector<std::wstring> databases;
  std::vector<std::wstring> cache_files;
};

bool IsOneOf(const wchar_t* name, const wchar_t* const* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (_wcsicmp(name, names[i]) == 0) return true;
  return false;
}

void ListFiles(const std::wstring& folder, std::vector<std::wstring>* files) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0) continue;
    std::wstring path = folder + L"\\" + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ListFiles(path, files);
    else
      files->push_back(path);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

void Find(const std::wstring& folder, Found* found) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (wcscmp(data.cFileName, L".") == 0 || wcscmp(data.cFileName, L"..") == 0) continue;
    std::wstring path = folder + L"\\" + data.cFileName;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (IsOneOf(data.cFileName, kCacheFolderNames, std::size(kCacheFolderNames)))
        ListFiles(path, &found->cache_files);
      else
        Find(path, found);
    } else if (IsOneOf(data.cFileName, kDatabaseNames, std::size(kDatabaseNames))) {
      found->databases.push_back(path);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

std::vector<std::string> Tables(sqlite3* db) {
  std::vector<std::string> tables;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
                     -1, &statement, nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  return tables;
}

// Reads every column of every row: what a listing of the traces costs at least.
long long ReadAllRows(sqlite3* db) {
  long long rows = 0;
  for (const std::string& table : Tables(db)) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &statement, nullptr) != SQLITE_OK)
      continue;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(statement); ++c) sqlite3_column_text(statement, c);
      ++rows;
    }
    sqlite3_finalize(statement);
  }
  return rows;
}

void EmptyTables(sqlite3* db) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const std::string& table : Tables(db))
    sqlite3_exec(db, ("DELETE FROM \"" + table + "\"").c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"start") return 0;
  if (argc < 3 || (command != L"scan" && command != L"clean")) return 2;
  auto start = std::chrono::steady_clock::now();
  Found found;
  Find(argv[2], &found);
  const double find_seconds = Seconds(start);

  start = std::chrono::steady_clock::now();
  std::size_t deleted = 0;
  if (command == L"clean")
    for (const std::wstring& file : found.cache_files) deleted += DeleteFileW(file.c_str()) ? 1 : 0;
  const double cache_seconds = Seconds(start);

  start = std::chrono::steady_clock::now();
  long long rows = 0;
  for (const std::wstring& path : found.databases) {
    sqlite3* db = nullptr;
    if (sqlite3_open16(path.c_str(), &db) == SQLITE_OK) {
      sqlite3_exec(db, "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
      if (command == L"scan")
        rows += ReadAllRows(db);
      else
        EmptyTables(db);
    }
    sqlite3_close(db);
  }
  const double database_seconds = Seconds(start);
  std::printf("find %.3f s (%zu cache files, %zu databases); cache deletes %.3f s (%zu); databases %.3f s%s\n",
              find_seconds, found.cache_files.size(), found.databases.size(), cache_seconds, deleted,
              database_seconds, command == L"scan" ? (" (" + std::to_string(rows) + " rows read)").c_str() : "");
  return 0;
}
