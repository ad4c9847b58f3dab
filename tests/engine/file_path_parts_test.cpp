// The path splitter that gives found files their full path and extension.
#include <gtest/gtest.h>

#include "base/file_path_parts.h"
#include "base/utf16.h"

namespace orvane_test {
using namespace orvane;

TEST(FilePathParts, PartsAndFullPath) {
  struct Case {
    std::wstring text, drive, folder, name, title, extension, full;
  };
  const std::wstring long_name = std::wstring(260, L'a') + L".txt";
  const Case cases[] = {
      {L"C:/dir/sub/file.txt", L"C:", L"\\dir\\sub\\", L"file.txt", L"file", L"txt", L"C:\\dir\\sub\\file.txt"},
      {L"\"C:\\Program Files\\a b\\x.exe\"", L"C:", L"\\Program Files\\a b\\", L"x.exe", L"x", L"exe",
       L"C:\\Program Files\\a b\\x.exe"},
      {L"dir\\file.tar.gz", L"", L"dir\\", L"file.tar.gz", L"file.tar", L"gz", L"dir\\file.tar.gz"},
      {L"C:\\dir\\noext", L"C:", L"\\dir\\", L"noext", L"noext", L"", L"C:\\dir\\noext"},
      {L"C:x.log", L"C:", L"", L"x.log", L"x", L"log", L"C:x.log"},
      {L"\\\\server\\share\\a.log", L"", L"\\\\server\\share\\", L"a.log", L"a", L"log", L"\\\\server\\share\\a.log"},
      // A name that is all extension, or ends in its dot, stays the name of the file.
      {L"C:\\dir\\.profile", L"C:", L"\\dir\\", L".profile", L"", L"", L"C:\\dir\\.profile"},
      {L"C:\\dir\\x.", L"C:", L"\\dir\\", L"x.", L"x", L"", L"C:\\dir\\x."},
      {L"", L"", L"", L"", L"", L"", L""},
      {L"\"\"", L"", L"", L"", L"", L"", L""},
      // No length limit: a long path the finder gives back is kept whole.
      {L"C:\\" + long_name, L"C:", L"\\", long_name, std::wstring(260, L'a'), L"txt", L"C:\\" + long_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << ToUtf8(c.text));
    const FilePathParts parts = SplitFilePath(c.text);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.title, c.title);
    EXPECT_EQ(parts.extension, c.extension);
    EXPECT_EQ(parts.FullPath(), c.full);
  }
}

}  // namespace orvane_test
