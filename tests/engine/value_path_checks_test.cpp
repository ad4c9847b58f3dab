// The value-reference checkers against planted test keys: which values are examined, the
// problems and items they build, the reading limits, the depth limit and a stop request.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/registry_access.h"
#include "core/registry_key.h"
#include "base/utf16.h"
#include "scan/value_path_checks.h"
#include "support/checker_test.h"
#include "support/fixtures.h"
#ifndef ORVANE_WIN32_TESTS
#include "platform/memory/memory_registry.h"
#endif

namespace orvane_test {
using namespace orvane;

class ValuePathChecksTest : public CheckerTest {
 protected:
  ValuePathChecksTest() { seeder.Apply("value_paths.reg"); }
  ~ValuePathChecksTest() override {
    seeder.Undo();
    DeleteKeyTree(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest");
    DeleteKeyTree(reg(), kHkeyCurrentUser, L"Software\\OrvaneTest");
  }

  std::vector<std::wstring> ReportedNames() const {
    std::vector<std::wstring> names;
    for (const CError& e : Problems()) names.push_back(e.Item.ValueName);
    return names;
  }

  CError ProblemNamed(const std::wstring& name) const {
    for (const CError& e : Problems())
      if (e.Item.ValueName == name) return e;
    ADD_FAILURE() << "no problem about " << ToUtf8(name);
    return {};
  }

  RegistrySeeder seeder{reg()};
  const std::wstring kRun = L"Software\\OrvaneTest\\Run";
};

TEST_F(ValuePathChecksTest, ValueCheckReportsMissingFilesNamedByStringData) {
  Begin(kHkeyLocalMachine, 4);
  ValuePathCheck(context, reg(), files(), kHkeyLocalMachine, kRun);

  // The real registry lists values in name order, the in-memory one in insertion order.
  std::vector<std::wstring> names = ReportedNames();
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names, (std::vector<std::wstring>{L"Expanded", L"Updater"}));
  const CError updater = ProblemNamed(L"Updater");
  EXPECT_EQ(updater.Section, 4);
  EXPECT_EQ(updater.ErrorType, 1);
  EXPECT_FALSE(updater.KeepEntry);
  EXPECT_EQ(updater.FilePath, L"C:\\OrvaneGone\\updater.exe");
  EXPECT_EQ(updater.Reason, L"The value in HKEY_LOCAL_MACHINE\\Software\\OrvaneTest\\Run\\Updater  contains an "
                            L"invalid path C:\\OrvaneGone\\updater.exe");
  EXPECT_EQ(updater.Item.ValueType, 1);
  EXPECT_EQ(updater.Item.RootKey, kHkeyLocalMachine);
  EXPECT_EQ(updater.Item.RootKeyName, L"HKEY_LOCAL_MACHINE");
  EXPECT_EQ(updater.Item.SubKey, kRun);
  EXPECT_EQ(updater.Item.ValueData, L"C:\\OrvaneGone\\updater.exe");

  const CError expanded = ProblemNamed(L"Expanded");
  EXPECT_EQ(expanded.Item.ValueType, 2);
  EXPECT_EQ(expanded.FilePath, L"%SystemRoot%\\system32\\orvane-gone.dll");

  // Every value is reported as examined, also those of other types.
  std::vector<std::wstring> progress = ProgressTexts();
  std::sort(progress.begin(), progress.end());
  const std::wstring run = L"HKEY_LOCAL_MACHINE\\Software\\OrvaneTest\\Run\\";
  EXPECT_EQ(progress, (std::vector<std::wstring>{run + L"Bare", run + L"Expanded", run + L"Multi", run + L"Number",
                                                 run + L"Present", run + L"Updater", run + L"WithArgs"}));
}

TEST_F(ValuePathChecksTest, FontsWithBareNamesAreNotChecked) {
  Begin(kHkeyLocalMachine, 10);
  ValuePathCheck(context, reg(), files(), kHkeyLocalMachine, L"Software\\OrvaneTest\\Fonts");
  EXPECT_EQ(ReportedNames(), (std::vector<std::wstring>{L"Orvane Gone (TrueType)"}));
}

TEST_F(ValuePathChecksTest, KeyTreeCheckWalksParentsBeforeChildren) {
  Begin(kHkeyLocalMachine, 1, /*keep=*/true);
  KeyTreeValueCheck(context, reg(), files(), kHkeyLocalMachine, L"Software\\OrvaneTest\\App Paths");
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Item.SubKey, L"Software\\OrvaneTest\\App Paths\\gone.exe");
  EXPECT_EQ(problems[0].Item.ValueName, L"");  // the default value
  EXPECT_TRUE(problems[0].KeepEntry);
  EXPECT_EQ(problems[0].Reason, L"The value in HKEY_LOCAL_MACHINE\\Software\\OrvaneTest\\App Paths\\gone.exe\\  "
                                 L"contains an invalid path C:\\OrvaneGone\\gone.exe");
  EXPECT_EQ(problems[1].Item.SubKey, L"Software\\OrvaneTest\\App Paths\\gone.exe\\Nested");
  EXPECT_EQ(problems[1].Item.ValueName, L"Help");
}

TEST_F(ValuePathChecksTest, NameCheckTakesTheValueNameOfReadableValues) {
  Begin(kHkeyCurrentUser, 1, /*keep=*/true);
  ValueNamePathCheck(context, reg(), files(), L"Software\\OrvaneTest\\MUICache");
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].FilePath, L"C:\\OrvaneGone\\deleted.exe");
  EXPECT_EQ(problems[0].Item.ValueData, L"Deleted Program");
  EXPECT_EQ(problems[0].Item.RootKeyName, L"HKEY_CURRENT_USER");
  EXPECT_EQ(problems[1].FilePath, L"C:\\OrvaneGone\\flags.exe");  // any type
  EXPECT_EQ(problems[1].Item.ValueData, L"4");
  EXPECT_EQ(problems[1].Item.ValueType, 4);
}

TEST_F(ValuePathChecksTest, SharedDllCheckTakesCountsOnlyAndCarriesTheOrdinal) {
  Begin(kHkeyLocalMachine, 6, false, /*ordinal=*/5);
  SharedDllCheck(context, reg(), files(), L"Software\\OrvaneTest\\SharedDLLs");
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].FilePath, L"C:\\OrvaneGone\\shared.dll");
  EXPECT_EQ(problems[0].Item.ValueType, 4);
  EXPECT_EQ(problems[0].Item.ValueData, L"3");
  EXPECT_EQ(problems[0].Item.Reserved, 5);
}

TEST_F(ValuePathChecksTest, OverlongNamesAndDataAreSkipped) {
  // Paths of 260 characters or more count as missing, so each of these values is reported
  // exactly when it can be read at all.
  const std::wstring key = L"Software\\OrvaneTest\\Limits";
  const std::wstring stem = L"C:\\OrvaneGone\\";
  auto path_of_length = [&](std::size_t length) {
    return stem + std::wstring(length - stem.size() - 4, L'a') + L".exe";
  };
  const std::wstring name_fits = path_of_length(255), name_too_long = path_of_length(256);
  const std::wstring data_fits = path_of_length(511);       // 1024 bytes with its null
  const std::wstring data_too_long = path_of_length(512);   // 1026 bytes
  WriteRegistryString(reg(), kHkeyCurrentUser, key, name_fits, L"x");
  WriteRegistryString(reg(), kHkeyCurrentUser, key, name_too_long, L"x");
  WriteRegistryString(reg(), kHkeyCurrentUser, key, L"DataFits", data_fits);
  WriteRegistryString(reg(), kHkeyCurrentUser, key, L"DataTooLong", data_too_long);
  // A name check still needs the data: a missing program whose data cannot be read is skipped.
  WriteRegistryString(reg(), kHkeyCurrentUser, key, L"C:\\OrvaneGone\\bigdata.exe", std::wstring(600, L'x'));

  Begin(kHkeyCurrentUser, 1);
  ValueNamePathCheck(context, reg(), files(), key);
  std::vector<std::wstring> by_name;
  for (const CError& e : Problems()) by_name.push_back(e.FilePath);
  EXPECT_EQ(by_name, (std::vector<std::wstring>{name_fits}));

  errors.Clear();
  ValuePathCheck(context, reg(), files(), kHkeyCurrentUser, key);
  std::vector<std::wstring> by_data;
  for (const CError& e : Problems()) by_data.push_back(e.FilePath);
  EXPECT_EQ(by_data, (std::vector<std::wstring>{data_fits}));
}

TEST_F(ValuePathChecksTest, KeyTreeStopsAtDepthFiftyOne) {
  std::wstring path = L"Software\\OrvaneTest\\Deep";
  for (int depth = 1; depth <= 53; ++depth) {
    WriteRegistryString(reg(), kHkeyCurrentUser, path, L"File", L"C:\\OrvaneGone\\level" + std::to_wstring(depth) + L".exe");
    path += L"\\k";
  }
  Begin(kHkeyCurrentUser, 2);
  KeyTreeValueCheck(context, reg(), files(), kHkeyCurrentUser, L"Software\\OrvaneTest\\Deep");
  auto problems = Problems();
  ASSERT_EQ(problems.size(), 51u);
  EXPECT_EQ(problems.back().FilePath, L"C:\\OrvaneGone\\level51.exe");
}

TEST_F(ValuePathChecksTest, UnopenableKeysAreSkipped) {
  Begin(kHkeyLocalMachine, 9);
  ValuePathCheck(context, reg(), files(), kHkeyLocalMachine, L"Software\\OrvaneTest\\Missing");
  KeyTreeValueCheck(context, reg(), files(), kHkeyLocalMachine, L"Software\\OrvaneTest\\Missing");
  EXPECT_EQ(errors.Count(), 0u);
#ifndef ORVANE_WIN32_TESTS
  // A protected subkey in the middle of a tree: the walk goes on with its siblings. (Denying
  // access to a real key needs a security descriptor; the in-memory registry shows the rule.)
  static_cast<MemoryRegistry&>(reg()).DenyAccess(kHkeyLocalMachine, L"Software\\OrvaneTest\\App Paths\\gone.exe");
  WriteRegistryString(reg(), kHkeyLocalMachine, L"Software\\OrvaneTest\\App Paths\\later.exe", L"",
                      L"C:\\OrvaneGone\\later.exe");
  KeyTreeValueCheck(context, reg(), files(), kHkeyLocalMachine, L"Software\\OrvaneTest\\App Paths");
  std::vector<std::wstring> found;
  for (const CError& e : Problems()) found.push_back(e.FilePath);
  EXPECT_EQ(found, (std::vector<std::wstring>{L"C:\\OrvaneGone\\later.exe"}));
#endif
}

namespace {

// Asks the scan to stop when the given number of items has been reported.
class StoppingObserver : public RecordingObserver {
 public:
  bool ScanProgress(const std::wstring& text) override {
    if (context && ++reports == stop_after) context->Running.store(0);
    return RecordingObserver::ScanProgress(text);
  }
  CScanContext* context = nullptr;
  int reports = 0;
  int stop_after = 0;
};

}  // namespace

TEST_F(ValuePathChecksTest, StopRequestEndsTheWalkBeforeTheNextValue) {
  const std::wstring key = L"Software\\OrvaneTest\\Many";
  for (int i = 0; i < 40; ++i)
    WriteRegistryString(reg(), kHkeyLocalMachine, key + L"\\Sub", L"v" + std::to_wstring(i), L"C:\\OrvaneGone\\x.exe");
  for (int i = 0; i < 40; ++i)
    WriteRegistryString(reg(), kHkeyLocalMachine, key, L"v" + std::to_wstring(i), L"C:\\OrvaneGone\\x.exe");

  StoppingObserver stopping;
  CScanContext local(stopping, pacing, counters, files());
  local.Errors = &errors;
  local.Running.store(1);
  stopping.context = &local;
  stopping.stop_after = 10;
  local.BeginSection(L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine, 9, 0, false);
  KeyTreeValueCheck(local, reg(), files(), kHkeyLocalMachine, key);
  // The value whose report asked for the stop is the last one looked at, and the walk does
  // not go down into the subkey.
  EXPECT_EQ(stopping.reports, 10);
  EXPECT_EQ(errors.Count(), 9u);  // the tenth value was examined after the stop: not added
}

}  // namespace orvane_test
