// The file port's promise to an elevated program: no change follows a link. Every change is
// tried through a folder link on the way and on a link at the very name, natively and
// against the real adapter under Wine, and must change nothing where the link leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "base/utf16.h"
#include "core/file_services.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

class FilePortLinksTest : public EngineTest {
 protected:
  FilePortLinksTest() {
    env().MakeFile(Outside() + L"\\victim.txt", "precious");
    env().MakeFolder(Outside() + L"\\empty");
    env().MakeFile(Here() + L"\\mine.txt", "mine");
  }
  std::wstring Outside() { return env().Scratch() + L"\\outside"; }
  std::wstring Here() { return env().Scratch() + L"\\here"; }
  // What lies where the links lead, names and contents.
  std::vector<std::string> OutsideNow() {
    std::vector<std::string> seen;
    files().Find(Outside() + L"\\*", [&](const FindEntry& e) {
      if (e.name == L"." || e.name == L"..") return true;
      std::vector<std::uint8_t> bytes;
      if (!e.IsFolder()) files().ReadFile(Outside() + L"\\" + e.name, &bytes);
      seen.push_back(ToUtf8(ToLower(e.name)) + "=" + std::string(bytes.begin(), bytes.end()) +
                     (e.IsFolder() ? "/" : ""));
      return true;
    });
    std::sort(seen.begin(), seen.end());
    return seen;
  }
};

TEST_F(FilePortLinksTest, NoChangeGoesThroughALink) {
  ASSERT_TRUE(env().PlantLink(Here() + L"\\folder-link", Outside()));
  ASSERT_TRUE(env().PlantLink(Here() + L"\\file-link.txt", Outside() + L"\\victim.txt"));
  const std::vector<std::string> before = OutsideNow();
  ASSERT_EQ(before, (std::vector<std::string>{"empty=/", "victim.txt=precious"}));

  const std::wstring through = Here() + L"\\folder-link";
  const std::wstring at = Here() + L"\\file-link.txt";
  const std::wstring mine = Here() + L"\\mine.txt";
  struct Change {
    const char* name;
    std::function<Status()> run;
  };
  const Change changes[] = {
      {"delete a file through a folder link", [&] { return files().RemoveFile(through + L"\\victim.txt"); }},
      {"delete a file link", [&] { return files().RemoveFile(at); }},
      {"remove a folder through a folder link", [&] { return files().RemoveFolder(through + L"\\empty"); }},
      {"remove a folder link", [&] { return files().RemoveFolder(through); }},
      {"make a folder through a folder link", [&] { return files().CreateFolder(through + L"\\new"); }},
      {"make an own folder through a folder link",
       [&] { return files().CreateOwnFolder(through + L"\\own", FolderAccess::kAdministratorsOnly); }},
      {"set attributes through a folder link",
       [&] { return files().SetAttributes(through + L"\\victim.txt", kAttrReadOnly | kAttrHidden); }},
      {"set attributes of a file link", [&] { return files().SetAttributes(at, kAttrReadOnly | kAttrHidden); }},
      {"write through a folder link", [&] { return files().WriteFile(through + L"\\victim.txt", Bytes("evil")); }},
      {"write a new file through a folder link",
       [&] { return files().WriteFile(through + L"\\planted.dll", Bytes("evil")); }},
      {"write at a file link", [&] { return files().WriteFile(at, Bytes("evil")); }},
      {"append through a folder link", [&] { return files().AppendFile(through + L"\\victim.txt", Bytes("evil")); }},
      {"append at a file link", [&] { return files().AppendFile(at, Bytes("evil")); }},
      {"copy over a file through a folder link",
       [&] { return files().CopyFileTo(mine, through + L"\\victim.txt", /*fail_if_exists=*/false); }},
      {"copy into a folder link", [&] { return files().CopyFileTo(mine, through + L"\\copy.txt", true); }},
      {"copy over a file link", [&] { return files().CopyFileTo(mine, at, /*fail_if_exists=*/false); }},
      {"copy from a file link", [&] { return files().CopyFileTo(at, Here() + L"\\stolen.txt", true); }},
      {"move out through a folder link",
       [&] { return files().MoveFileTo(through + L"\\victim.txt", Here() + L"\\moved.txt"); }},
      {"move into a folder link", [&] { return files().MoveFileTo(mine, through + L"\\moved.txt"); }},
      {"move a file link", [&] { return files().MoveFileTo(at, Here() + L"\\moved-link.txt"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    EXPECT_NE(change.run(), kOk);
    EXPECT_EQ(OutsideNow(), before);
  }
  EXPECT_FALSE(env().Exists(Here() + L"\\stolen.txt")) << "nothing read through a link is copied";
  EXPECT_EQ(files().GetAttributes(mine) & kAttrDirectory, 0u) << "the source of a refused move stays";

  // Reads and listings follow links as the platform does; what a path names is told apart.
  std::vector<std::uint8_t> read;
  EXPECT_EQ(files().ReadFile(through + L"\\victim.txt", &read), kOk);
  EXPECT_EQ(std::string(read.begin(), read.end()), "precious");
  FileFacts facts;
  ASSERT_EQ(files().Inspect(through, &facts), kOk);
  EXPECT_NE(facts.attributes & kAttrReparsePoint, 0u);
  ASSERT_EQ(files().Inspect(mine, &facts), kOk);
  EXPECT_EQ(facts.attributes & kAttrReparsePoint, 0u);
  EXPECT_EQ(facts.hard_links, 1u);
  EXPECT_TRUE(EqualsNoCase(files().ResolvePath(through + L"\\victim.txt"), Outside() + L"\\victim.txt"))
      << ToUtf8(files().ResolvePath(through + L"\\victim.txt"));
  EXPECT_EQ(files().ResolvePath(Here() + L"\\missing.txt"), L"");
}

// Writes put a new file in place of the name: a second name of the old file keeps its bytes,
// and its attributes (which belong to the file: a repair clears read-only to delete a name).
TEST_F(FilePortLinksTest, AWriteNeverChangesAnotherNameOfTheFile) {
  ASSERT_TRUE(env().PlantHardLink(Here() + L"\\shared.txt", Outside() + L"\\victim.txt"));
  FileFacts facts;
  ASSERT_EQ(files().Inspect(Here() + L"\\shared.txt", &facts), kOk);
  EXPECT_EQ(facts.hard_links, 2u);
  EXPECT_EQ(files().AppendFile(Here() + L"\\shared.txt", Bytes("evil")), kTooManyLinks);
  EXPECT_EQ(files().SetAttributes(Here() + L"\\shared.txt", kAttrReadOnly), kTooManyLinks);
  EXPECT_EQ(files().GetAttributes(Outside() + L"\\victim.txt") & kAttrReadOnly, 0u);
  EXPECT_EQ(files().WriteFile(Here() + L"\\shared.txt", Bytes("new")), kOk);
  std::vector<std::uint8_t> read;
  ASSERT_EQ(files().ReadFile(Here() + L"\\shared.txt", &read), kOk);
  EXPECT_EQ(std::string(read.begin(), read.end()), "new");
  EXPECT_EQ(OutsideNow(), (std::vector<std::string>{"empty=/", "victim.txt=precious"}));
}

}  // namespace orvane_test

namespace orvane_test {
using namespace orvane;

// What SQLite would write by name (a browser database and its journals) must not lead
// elsewhere: the check the database cleaners make before they change anything.
TEST_F(FilePortLinksTest, LeadsElsewhereTellsPathsThatAWriteByNameWouldFollow) {
  ASSERT_TRUE(env().PlantLink(Here() + L"\\folder-link", Outside()));
  ASSERT_TRUE(env().PlantLink(Here() + L"\\places.sqlite-journal", Outside() + L"\\victim.txt"));
  ASSERT_TRUE(env().PlantHardLink(Here() + L"\\shared.sqlite", Outside() + L"\\victim.txt"));
  const struct {
    std::wstring path;
    bool elsewhere;
  } cases[] = {
      {Here() + L"\\mine.txt", false},
      {Here() + L"/mine.txt", false},
      {Here() + L"\\missing.sqlite", false},
      {Here() + L"\\folder-link\\victim.txt", true},
      {Here() + L"\\folder-link", true},
      {Here() + L"\\places.sqlite-journal", true},
      {Here() + L"\\shared.sqlite", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(LeadsElsewhere(files(), c.path), c.elsewhere);
  }
}

}  // namespace orvane_test
