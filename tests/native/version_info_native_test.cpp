// Version resources whose shape only the in-memory reader can produce on demand.
#include <gtest/gtest.h>

#include "core/version_info.h"
#include "platform/memory/memory_versions.h"

namespace orvane_test {
using namespace orvane;

// Checks CVersionInfo against in-memory resources: with two translations the string prefix comes
// from the second, 040704e4, so ProductVersion reads "2.5" while an absent release date reads
// empty. A resource without a translation table still counts as valid, but its prefix is empty.
TEST(VersionInfo, LastTranslationWinsAndMissingValuesAreEmpty) {
  MemoryVersions versions;
  MemoryVersions::Resource two;
  two.translations = {{0x0409, 0x04b0}, {0x0407, 0x04e4}};
  two.strings[L"\\StringFileInfo\\040704e4\\ProductVersion"] = L"2.5";
  versions.Add(L"C:\\two.exe", two);
  CVersionInfo info(versions, L"C:\\two.exe");
  EXPECT_EQ(info.StringPrefix(), L"\\StringFileInfo\\040704e4\\");
  EXPECT_EQ(info.GetProductVersion(), L"2.5");
  EXPECT_EQ(info.GetReleaseDate(), L"");

  MemoryVersions::Resource none;
  none.strings[L"ProductVersion"] = L"x";
  versions.Add(L"C:\\notable.exe", none);
  CVersionInfo no_table(versions, L"C:\\notable.exe");
  EXPECT_TRUE(no_table.Valid());
  EXPECT_EQ(no_table.StringPrefix(), L"");
}

}  // namespace orvane_test
