// Problem records, their one-line text form, the list and the section table.
#include <gtest/gtest.h>

#include "base/text.h"
#include "scan/error_line.h"
#include "scan/error_list.h"
#include "scan/sections.h"
#include "support/engine_test.h"

namespace orvane_test {
using namespace orvane;

namespace {
// Builds a record with every field set to a value other than its default, including non-ASCII
// characters in ValueData, so that a round trip shows whether each field survives.
CError Sample() {
  CError e;
  e.ErrorType = 1;
  e.Section = 4;
  e.FilePath = L"C:\\gone\\app.exe";
  e.Reason = L"The value in HKEY_LOCAL_MACHINE\\Run\\App  contains an invalid path C:\\gone\\app.exe";
  e.ErrorTitle = L"The file is missing or invalid.";
  e.KeepEntry = true;
  e.Item.RootKeyName = L"HKEY_LOCAL_MACHINE";
  e.Item.RootKey = 0x80000002u;
  e.Item.ValueType = 2;
  e.Item.Reserved = 17;
  e.Item.SubKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  e.Item.ValueName = L"App";
  e.Item.ValueData = L"C:\\gone\\app.exe /min \u00e9\u4e2d";
  return e;
}
}  // namespace

TEST(ErrorLine, NewRecordHasTheDocumentedLine) {
  // A default record shows the line layout. Fields are joined by "::", and a ValueType of 0 is
  // written as REG_SZ. ValueName and ValueData carry their own "ValueName=" and "ValueData="
  // prefixes, and ";;\r\n" ends the record.
  EXPECT_EQ(ToLine(CError{}), L"0::0::::::::::REG_SZ::0::::ValueName=::ValueData=::;;\r\n");
}

TEST(ErrorLine, RoundTripKeepsEveryFieldButKeepEntry) {
  CError original = Sample();
  std::wstring line = ToLine(original);
  CError back;
  // The last four units are the ";;\r\n" terminator, which FromLine does not expect. The remaining
  // line ends in "::", which FromLine accepts.
  ASSERT_TRUE(FromLine(back, line.substr(0, line.size() - 4)));
  EXPECT_EQ(back.ErrorType, 1);
  EXPECT_EQ(back.Section, 4);
  EXPECT_EQ(back.FilePath, original.FilePath);
  EXPECT_EQ(back.Reason, original.Reason);
  EXPECT_EQ(back.ErrorTitle, original.ErrorTitle);
  // KeepEntry is not written into the line, so a parsed record keeps the false it starts with,
  // even though the sample set it to true.
  EXPECT_FALSE(back.KeepEntry);
  EXPECT_EQ(back.Item.RootKeyName, L"HKEY_LOCAL_MACHINE");
  EXPECT_EQ(back.Item.RootKey, 0x80000002u);
  EXPECT_EQ(back.Item.ValueType, 2);
  EXPECT_EQ(back.Item.Reserved, 17);
  EXPECT_EQ(back.Item.SubKey, original.Item.SubKey);
  EXPECT_EQ(back.Item.ValueName, L"App");
  EXPECT_EQ(back.Item.ValueData, original.Item.ValueData);
}

TEST(ErrorLine, TypeAndRootNamesFallBack) {
  const struct {
    std::int32_t type;
    const wchar_t* root_name;
    const wchar_t* written_type;
    std::int32_t read_type;
    std::uint32_t read_root;
  } cases[] = {
      {4, L"HKEY_USERS", L"REG_DWORD", 4, 0x80000003u},
      {5, L"hkey_users", L"REG_SZ", 1, 0x80000002u},
      {0, L"HKEY_CURRENT_USER", L"REG_SZ", 1, 0x80000001u},
      {3, L"HKEY_CURRENT_USER", L"REG_BINARY", 3, 0x80000001u},
      {7, L"HKEY_CLASSES_ROOT", L"REG_MULTI_SZ", 7, 0x80000000u},
      {11, L"HKEY_CLASSES_ROOT", L"REG_QWORD", 11, 0x80000000u},
  };
  // Each case writes a type and root name and reads them back. Types 0 and 5 are both written as
  // REG_SZ and read back as 1. A lower-case root name is kept as written, but its RootKey falls
  // back to the value that HKEY_LOCAL_MACHINE gets in the sample.
  for (const auto& c : cases) {
    CError e;
    e.Item.ValueType = c.type;
    e.Item.RootKeyName = c.root_name;
    std::wstring line = ToLine(e);
    // The type name is searched for between delimiters, so that one type name sitting inside
    // another cannot match by accident.
    EXPECT_NE(line.find(std::wstring(L"::") + c.written_type + L"::"), std::wstring::npos) << line.c_str();
    CError back;
    ASSERT_TRUE(FromLine(back, line));
    EXPECT_EQ(back.Item.ValueType, c.read_type);
    EXPECT_EQ(back.Item.RootKey, c.read_root);
    EXPECT_EQ(back.Item.RootKeyName, c.root_name);
  }
}

TEST(ErrorLine, ShortLinesFailAfterFillingCompleteFields) {
  CError e;
  // A line that ends right after ValueData and its "::" is complete, so the parse succeeds.
  EXPECT_TRUE(FromLine(e, L"1::2::f::r::t::HKEY_USERS::REG_DWORD::3::k::ValueName=n::ValueData=d::"));
  EXPECT_EQ(e.Item.ValueData, L"d");
  CError partial;
  // Without ValueData the parse fails. Fields read before the gap stay filled, so a caller must
  // not trust a record whose parse returned false.
  EXPECT_FALSE(FromLine(partial, L"1::2::f::r::t::HKEY_USERS::REG_DWORD::3::k::ValueName=n::"));
  EXPECT_EQ(partial.ErrorType, 1);
  EXPECT_EQ(partial.Item.ValueName, L"n");
  EXPECT_EQ(partial.Item.ValueData, L"");
  CError numbers;
  // Numbers are read leniently: leading spaces and a sign are accepted, and reading stops at the
  // first non-digit, so "  -7x" gives -7. "abc" has no digits and gives 0, yet the line still
  // counts as valid.
  EXPECT_TRUE(FromLine(numbers, L"  -7x::abc::::::::::::::::::::"));
  EXPECT_EQ(numbers.ErrorType, -7);
  EXPECT_EQ(numbers.Section, 0);
}

TEST(ErrorLine, SplittingDropsTextAfterTheLastDelimiter) {
  CError a = Sample(), b;
  // Two terminated records are followed by a tail without ";;\r\n". That tail is dropped rather
  // than parsed.
  std::wstring file = ToLine(a) + ToLine(b) + L"0::0::unterminated";
  std::vector<std::wstring> lines = SplitRecords(file);
  ASSERT_EQ(lines.size(), 2u);
  CError back;
  // The second record is the default one, so its FilePath is empty.
  ASSERT_TRUE(FromLine(back, lines[1]));
  EXPECT_EQ(back.FilePath, L"");
  // Empty pieces between adjacent delimiters are kept. The trailing "c" has no delimiter after it,
  // so it is dropped.
  EXPECT_EQ(SplitTerminated(L"a::::b::c", L"::"), (std::vector<std::wstring>{L"a", L"", L"b"}));
}

TEST(ErrorList, AccessOrderCopiesAndSections) {
  CErrorListEx list;
  // Even i go to section 7 and odd i to section 3, so section 7 gets i = 0, 2 and 4: three
  // records.
  for (int i = 0; i < 5; ++i) {
    CError e;
    e.Section = i % 2 ? 3 : 7;
    e.Reason = std::to_wstring(i);
    list.Add(e);
  }
  EXPECT_EQ(list.Count(), 5u);
  // Reading one past the end throws instead of returning a default record.
  EXPECT_THROW(list.At(5), std::invalid_argument);
  CErrorListEx sevens = ErrorsOfSection(list, 7);
  ASSERT_EQ(sevens.Count(), 3u);
  EXPECT_EQ(sevens.At(0).Reason, L"0");
  EXPECT_EQ(sevens.At(2).Reason, L"4");
  // Adding to the filtered list leaves the source at 5, which shows that ErrorsOfSection returns
  // an independent copy.
  sevens.Add(CError{});  // the copy is a list of its own
  EXPECT_EQ(list.Count(), 5u);
  // A section with no records gives an empty list, not an error.
  EXPECT_EQ(ErrorsOfSection(list, 12).Count(), 0u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
}

// Every field comes back exactly as it went in, whatever the texts hold: reasons that quote
// other fields (once, twice, overlapping, not at all), units of the range the packed form uses
// for its own marks, characters beyond the basic plane, long texts and empty ones.
TEST(ErrorList, RecordsComeBackExactly) {
  // Only data, path and reason vary. Every other field has a fixed non-default value, including a
  // negative ValueType and a large Reserved.
  auto record = [](std::wstring data, std::wstring path, std::wstring reason) {
    CError e;
    e.ErrorType = 2;
    e.Section = 21;
    e.KeepEntry = true;
    e.Item.ValueType = -7;
    e.Item.RootKey = 0x80000003u;
    e.Item.RootKeyName = L"HKEY_USERS";
    e.Item.SubKey = L"S-1-5-18\\Software\\Key";
    e.Item.ValueName = L"Name";
    e.Item.ValueData = std::move(data);
    e.Item.Reserved = 123456789;
    e.FilePath = std::move(path);
    e.Reason = std::move(reason);
    e.ErrorTitle = L"Title.";
    return e;
  };
  const std::wstring marks = {wchar_t(0xE000), wchar_t(0xE001), wchar_t(0xE0FF), wchar_t(0xE100), L'x'};
  // On platforms with a four-byte wchar_t, the character above the basic plane is one unit; with a
  // two-byte wchar_t it is written as a surrogate pair.
  const std::wstring astral = sizeof(wchar_t) == 4 ? std::wstring(1, wchar_t(0x1F600)) : L"\xD83D\xDE00";
  std::vector<CError> records = {
      record(L"C:\\a.exe", L"C:\\a.exe", L"The value in HKEY_USERS\\S-1-5-18\\Software\\Key\\Name  contains C:\\a.exe"),
      record(L"C:\\a.exe", L"D:\\b.dll", L"C:\\a.exeC:\\a.exe D:\\b.dll Title. Title NameName"),
      record(L"", L"", L""),
      record(L"aa", L"aaa", L"aaaaaaa"),  // quotes that overlap
      record(marks, marks + L"\\p", L"before " + marks + L" after " + std::wstring(1, wchar_t(0xE000))),
      record(astral + L"data", L"C:\\" + astral, L"reason " + astral + L"data"),
      record(std::wstring(70000, L'v'), L"C:\\long", L"r" + std::wstring(70000, L'v') + L"r"),
  };
  // An empty root name and an empty title must come back empty.
  records[2].Item.RootKeyName = L"";
  records[3].ErrorTitle = L"";

  CErrorListEx list;
  for (const CError& e : records) list.Add(e);
  // Titles beyond the shared ones are stored with their record.
  for (int i = 0; i < 5000; ++i) {
    CError e = record(L"d", L"", L"r");
    e.ErrorTitle = L"title " + std::to_wstring(i);
    list.Add(std::move(e));
  }
  auto same = [](const CError& a, const CError& b) {
    return a.ErrorType == b.ErrorType && a.Section == b.Section && a.FilePath == b.FilePath &&
           a.Reason == b.Reason && a.ErrorTitle == b.ErrorTitle && a.KeepEntry == b.KeepEntry &&
           a.Item.ValueType == b.Item.ValueType && a.Item.RootKey == b.Item.RootKey &&
           a.Item.RootKeyName == b.Item.RootKeyName && a.Item.SubKey == b.Item.SubKey &&
           a.Item.ValueName == b.Item.ValueName && a.Item.ValueData == b.Item.ValueData &&
           a.Item.Reserved == b.Item.Reserved;
  };
  // A copy of the list must give back the same records as the original.
  const CErrorListEx copy = list;
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_TRUE(same(list.At(i), records[i])) << "record " << i;
    EXPECT_TRUE(same(copy.At(i), records[i])) << "copied record " << i;
  }
  // The last added record sits at index 7 + 4999 = 5006.
  EXPECT_EQ(list.At(records.size() + 4999).ErrorTitle, L"title 4999");

  // Removing records keeps the others, in order.
  std::vector<bool> removed(list.Count(), true);
  // A true entry marks a record to drop, so only indices 1 and 4 stay. That drops 5005 of the 5007
  // records.
  removed[1] = removed[4] = false;
  list.Remove(removed);
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_TRUE(same(list.At(0), records[1]));
  EXPECT_TRUE(same(list.At(1), records[4]));
}

TEST(SectionTable, NamesLabelsAndCounterTexts) {
  EXPECT_EQ(SectionReportName(0), L"ActiveX / OLE");
  EXPECT_EQ(SectionReportName(12), L"MRU Clean");
  EXPECT_EQ(SectionReportName(13), L"Windows Temporary Clean");
  EXPECT_EQ(SectionReportName(21), L"Autocomplete");
  // Indices outside the table, above or below it, give an empty name rather than failing.
  EXPECT_EQ(SectionReportName(22), L"");
  EXPECT_EQ(SectionReportName(-1), L"");
  EXPECT_STREQ(SectionAt(12).progress_label, L"MRU");
  EXPECT_STREQ(SectionAt(16).window_label, L"Empty Recycling Bin");
  // Each table entry's section number equals its own index.
  for (int i = 0; i < kSectionCount; ++i) EXPECT_EQ(static_cast<int>(SectionAt(i).section), i);

  SectionCounters counters;
  EXPECT_EQ(counters.TotalFoundText(), L"0");
  // The totals sum over all sections: Found is 4 + 5 = 9, Repaired is 2 and Ignored is 1, and each
  // total is given as decimal text.
  counters[3].Found = 4;
  counters[20].Found = 5;
  counters[20].Repaired = 2;
  counters[1].Ignored = 1;
  EXPECT_EQ(counters.FoundText(20), L"5");
  EXPECT_EQ(counters.TotalFoundText(), L"9");
  EXPECT_EQ(counters.TotalRepairedText(), L"2");
  EXPECT_EQ(counters.TotalIgnoredText(), L"1");
  // Reset sets every counter back to zero.
  counters.Reset();
  EXPECT_EQ(counters.TotalFoundText(), L"0");
}

}  // namespace orvane_test
