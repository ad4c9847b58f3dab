#pragma once
// Base of the browser cleaner tests: profile folders under the test platform's application-data
// folders, databases written from fixtures or built with SQL, a scan context to run sections in,
// and queries to look at a database afterwards. Everything it made is removed at the end.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "cleaners/browser_run.h"
#include "base/utf16.h"
#include "scan/scan_context.h"
#include "scan/scan_pacing.h"
#include "support/engine_test.h"
#include "support/fixtures.h"

namespace orvane_test {

class BrowserTest : public EngineTest {
 protected:
  BrowserTest() {
    roaming_ = env().shell().SpecialFolder(orvane::kCsidlAppData);
    local_ = env().shell().SpecialFolder(orvane::kCsidlLocalAppData);
    RemoveOwnTrees();
    context_.Errors = &errors_;
    context_.Running.store(1);
  }
  ~BrowserTest() override {
    RemoveOwnTrees();
  }

  std::wstring Roaming() const { return roaming_; }
  std::wstring Local() const { return local_; }
  std::wstring FirefoxRoot() const { return roaming_ + L"\\Mozilla\\Firefox"; }
  std::wstring ChromeFolder() const { return local_ + L"\\google\\chrome\\User Data\\Default"; }
  std::wstring EdgeUserData() const { return local_ + L"\\Microsoft\\Edge\\User Data"; }

  void WriteText(const std::wstring& path, const std::string& text) {
    env().MakeFile(path, text);
  }
  void PutFixture(const std::wstring& path, const std::string& fixture) {
    auto bytes = FixtureBytes(fixture);
    env().MakeFile(path, std::string(bytes.begin(), bytes.end()));
  }
  // Creates (or extends) a database with SQL, through the installed database port.
  void BuildDatabase(const std::wstring& path, const std::string& sql) {
    if (!env().Exists(path)) env().MakeFile(path, "");
    Exec(path, sql);
  }
  void Exec(const std::wstring& path, const std::string& sql) {
    int result = 0;
    auto db = env().databases().Open(path, &result);
    ASSERT_TRUE(db) << "cannot open " << orvane::ToUtf8(path);
    char* error = nullptr;
    if (sqlite3_exec(db->Handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << (error ? error : "?") << " in " << sql;
      sqlite3_free(error);
    }
    EXPECT_TRUE(db->Close());
  }
  // The first column of every row, as text ("" for NULL).
  std::vector<std::string> Column(const std::wstring& path, const std::string& sql) {
    std::vector<std::string> out;
    int result = 0;
    auto db = env().databases().Open(path, &result);
    if (!db) {
      ADD_FAILURE() << "cannot open " << orvane::ToUtf8(path);
      return out;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db->Handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db->Handle()) << " in " << sql;
    } else {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out.push_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(stmt);
    db->Close();
    return out;
  }
  long long Count(const std::wstring& path, const std::string& table_and_condition) {
    auto rows = Column(path, "SELECT count(*) FROM " + table_and_condition);
    return rows.empty() ? -1 : std::stoll(rows[0]);
  }

  // Problems of a section run: their FilePath, in order.
  std::vector<std::wstring> Paths() const {
    std::vector<std::wstring> out;
    for (std::size_t i = 0; i < errors_.Count(); ++i) out.push_back(errors_.At(i).FilePath);
    return out;
  }

  orvane::BrowserRun run_;  // the profiles and keep list of the cleaners a test runs
  orvane::NoPacing pacing_;
  orvane::SectionCounters counters_;
  orvane::CErrorListEx errors_;
  orvane::CScanContext context_{observer, pacing_, counters_, files()};

 private:
  void RemoveTree(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, bool>> entries;
    files().Find(folder + L"\\*", [&](const orvane::FindEntry& e) {
      if (e.name != L"." && e.name != L"..") entries.emplace_back(folder + L"\\" + e.name, e.IsFolder());
      return true;
    });
    for (const auto& [path, is_folder] : entries) {
      if (is_folder) {
        RemoveTree(path);
      } else {
        files().SetAttributes(path, orvane::kAttrNormal);
        files().RemoveFile(path);
      }
    }
    files().RemoveFolder(folder);
  }
  void RemoveOwnTrees() {
    for (const std::wstring& base : {roaming_, local_}) {
      if (base.empty()) continue;
      for (const wchar_t* tree : {L"\\Mozilla", L"\\google", L"\\Chromium", L"\\Microsoft\\Edge", L"\\BraveSoftware",
                                  L"\\Vivaldi", L"\\Opera Software"})
        RemoveTree(base + tree);
    }
  }

  std::wstring roaming_, local_;
};

// Splits a fixture listing into its lines (paths with forward slashes become backslashes).
inline std::vector<std::wstring> FixtureLines(const std::string& fixture) {
  auto bytes = FixtureBytes(fixture);
  std::vector<std::wstring> lines;
  std::string line;
  for (char c : std::string(bytes.begin(), bytes.end())) {
    if (c == '\n') {
      if (!line.empty()) lines.push_back(orvane::FromUtf8(line));
      line.clear();
    } else {
      line.push_back(c == '/' ? '\\' : c);
    }
  }
  if (!line.empty()) lines.push_back(orvane::FromUtf8(line));
  return lines;
}

}  // namespace orvane_test
