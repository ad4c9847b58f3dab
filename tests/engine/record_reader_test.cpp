// Reading records and problem lines whose fields may hold "::".
#include <gtest/gtest.h>

#include "base/utf16.h"
#include "repair/record_reader.h"
#include "scan/error_line.h"

namespace orvane_test {
using namespace orvane;

// Records read "kind::root::type::key::ValueName=name::data::". The key is what lies between type
// and marker, so it may hold "::" (Soft::ware). A DWORD is taken as signed or unsigned 32 bits.
// Binary, multi-string and QWORD data are comma-separated pairs of hex digits. A lower-case root,
// an unlisted type, a missing marker, kind 0 or a cut-off record is refused.
TEST(RecordReader, RegistryRecordsTakeTheirFieldsFromTheMarkers) {
  struct Row {
    std::wstring record;
    bool readable;
    std::int32_t kind, type;
    std::wstring key, name, data;
  };
  const Row rows[] = {
      {L"1::HKEY_CURRENT_USER::REG_SZ::Software\\Foo::ValueName=Bar::C:\\Foo\\bar.exe::", true, 1, 1,
       L"Software\\Foo", L"Bar", L"C:\\Foo\\bar.exe"},
      // Data that begins with "::" stays whole and nothing shifts.
      {L"1::HKEY_CURRENT_USER::REG_EXPAND_SZ::Software\\Foo::ValueName=Shell::::{645FF040-5081}::", true, 1, 2,
       L"Software\\Foo", L"Shell", L"::{645FF040-5081}"},
      {L"1::HKEY_LOCAL_MACHINE::REG_SZ::Soft::ware::ValueName=::x::", true, 1, 1, L"Soft::ware", L"", L"x"},
      {L"1::HKEY_USERS::REG_DWORD::K::ValueName=N::-1::", true, 1, 4, L"K", L"N", L"-1"},
      {L"2::HKEY_CLASSES_ROOT::REG_SZ::CLSID\\{1}::ValueName=::::", true, 2, 1, L"CLSID\\{1}", L"", L""},
      // DWORD data as earlier versions wrote it, unsigned.
      {L"1::HKEY_USERS::REG_DWORD::K::ValueName=N::4294967295::", true, 1, 4, L"K", L"N", L"4294967295"},
      // Bytes as hexadecimal text.
      {L"1::HKEY_CURRENT_USER::REG_BINARY::K::ValueName=N::6c,00,FF::", true, 1, 3, L"K", L"N", L"6c,00,FF"},
      {L"1::HKEY_CURRENT_USER::REG_MULTI_SZ::K::ValueName=N::61,00,00,00,00,00::", true, 1, 7, L"K", L"N",
       L"61,00,00,00,00,00"},
      {L"1::HKEY_CURRENT_USER::REG_QWORD::K::ValueName=N::00,00,00,00,00,00,00,80::", true, 1, 11, L"K", L"N",
       L"00,00,00,00,00,00,00,80"},
      {L"1::HKEY_CURRENT_USER::REG_BINARY::K::ValueName=N::::", true, 1, 3, L"K", L"N", L""},
      {L"1::HKEY_CURRENT_USER::REG_DWORD::K::ValueName=N::4294967296::", false},   // more than 32 bits
      {L"1::HKEY_CURRENT_USER::REG_DWORD::K::ValueName=N::-2147483649::", false},
      {L"1::HKEY_CURRENT_USER::REG_BINARY::K::ValueName=N::6c,0::", false},       // half a byte
      {L"1::HKEY_CURRENT_USER::REG_BINARY::K::ValueName=N::6c,00,::", false},
      {L"1::HKEY_CURRENT_USER::REG_MULTI_SZ::K::ValueName=N::a::", false},
      {L"1::HKEY_CURRENT_USER::REG_DWORD::K::ValueName=N::12abc::", false},  // not a number
      {L"1::hkey_current_user::REG_SZ::K::ValueName=N::d::", false},        // no such root
      {L"1::HKEY_CURRENT_USER::REG_BINARY::K::ValueName=N::d::", false},    // bytes that are not hexadecimal
      {L"1::HKEY_CURRENT_USER::REG_LINK::K::ValueName=N::d::", false},      // a type no record names
      {L"1::HKEY_CURRENT_USER::REG_SZ::K::N::d::", false},                   // no marker
      {L"0::HKEY_CURRENT_USER::REG_SZ::K::ValueName=N::d::", false},         // a file record's kind
      {L"1::HKEY_CURRENT_USER::REG_SZ::K::ValueName=N::", false},            // cut off before the data
  };
  for (const Row& row : rows) {
    RegistryRecord r;
    ASSERT_EQ(ReadRegistryRecord(row.record, &r), row.readable) << row.record;
    if (!row.readable) continue;
    EXPECT_EQ(r.kind, row.kind);
    EXPECT_EQ(r.item.ValueType, row.type);
    EXPECT_EQ(r.item.SubKey, row.key);
    EXPECT_EQ(r.item.ValueName, row.name);
    EXPECT_EQ(r.item.ValueData, row.data);
    // The numeric root must match the one the name maps to, so the two cannot disagree after
    // reading.
    EXPECT_EQ(r.item.RootKey, RootKeyFromName(r.item.RootKeyName));
  }
}

// File records read "kind::target::copy::reason::". Because the reason is the last field, it keeps
// any "::" inside it. The copy is accepted empty or as an OrvaneBK name with digits and .ovk.
// Kinds 0 and 3 are accepted, kind 1 is not, and a record cut off after the target is refused.
TEST(RecordReader, FileRecordsNeedTheirKindAndACopyName) {
  struct Row {
    std::wstring record;
    bool readable;
    std::wstring target, copy, reason;
  };
  const Row rows[] = {
      {L"0::C:\\T\\a.tmp::C:\\b\\X_Junk\\OrvaneBK12.ovk::why::", true, L"C:\\T\\a.tmp",
       L"C:\\b\\X_Junk\\OrvaneBK12.ovk", L"why"},
      {L"0::C:\\T\\a.tmp::::reason::with::colons::", true, L"C:\\T\\a.tmp", L"", L"reason::with::colons"},
      {L"3::::::::", true, L"", L"", L""},
      {L"0::C:\\T\\a.tmp::C:\\b\\other.txt::why::", false},  // not a copy of ours
      {L"0::C:\\T\\a.tmp::C:\\b\\OrvaneBK.ovk::why::", false},
      {L"1::C:\\T\\a.tmp::::why::", false},
      {L"0::C:\\T\\a.tmp::", false},
  };
  for (const Row& row : rows) {
    FileRecord r;
    ASSERT_EQ(ReadFileRecord(row.record, &r), row.readable) << row.record;
    if (!row.readable) continue;
    EXPECT_EQ(r.target, row.target);
    EXPECT_EQ(r.copy, row.copy);
    EXPECT_EQ(r.reason, row.reason);
  }
}

// The sample problem has every field set to a distinct value, so each row below changes one field
// and a misplaced field shows up.
CError SampleProblem() {
  CError e;
  e.ErrorType = 1;
  e.Section = 12;
  e.FilePath = L"C:\\gone.exe";
  e.Reason = L"The value contains an invalid path";
  e.ErrorTitle = L"The file is missing or invalid.";
  e.Item = {2, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"Software\\X", L"Run", L"C:\\gone.exe", 7};
  return e;
}

// A line reads back only when "::" sits in a field the ValueName= marker can bound: key, name or
// data. A "::" in path, reason or title, or a second "::ValueData=" piece, has more than one
// reading and is refused. Section 22 is out of range, while 20 and 21 are used elsewhere.
TEST(RecordReader, ProblemLinesReadBackWhereTheLineAllowsOneReadingOnly) {
  struct Row {
    const char* what;
    void (*change)(CError&);
    bool readable;
  };
  const Row rows[] = {
      {"plain", [](CError&) {}, true},
      {"data beginning with ::", [](CError& e) { e.Item.ValueData = L"::{20D04FE0-3AEA}"; }, true},
      {"data with a marker-like piece", [](CError& e) { e.Item.ValueData = L"a::b::ValueName=c"; }, true},
      {"value name with ::", [](CError& e) { e.Item.ValueName = L"a::b"; }, true},
      {"key with ::", [](CError& e) { e.Item.SubKey = L"Software\\a::b"; }, true},
      {"binary data", [](CError& e) { e.Item = {3, kHkeyCurrentUser, L"HKEY_CURRENT_USER", L"K", L"0", L"6c,00", 0}; }, true},
      {"empty item, as junk problems have", [](CError& e) { e.Item = CRegistryItem{}; }, true},
      // Path, reason and title cannot be told apart once one of them holds "::".
      {"path with ::", [](CError& e) { e.FilePath = L"::{20D04FE0-3AEA}"; }, false},
      {"data holding a second data marker", [](CError& e) { e.Item.ValueData = L"x::ValueData=y"; }, false},
      {"section out of range", [](CError& e) { e.Section = 22; }, false},
  };
  for (const Row& row : rows) {
    CError original = SampleProblem();
    row.change(original);
    std::wstring line = ToLine(original);
    // ToLine ends each line with ";;\r\n", and the reader expects the line without those four
    // characters.
    line.resize(line.size() - 4);  // ";;\r\n"
    CError read;
    read.KeepEntry = true;
    // KeepEntry is preset to true so the final check can show the reader leaves it alone.
    ASSERT_EQ(ReadProblemLine(line, &read), row.readable) << row.what;
    if (!row.readable) {
      // A refused line leaves FilePath empty and does not fill in half a problem.
      EXPECT_TRUE(read.FilePath.empty()) << row.what;
      continue;
    }
    EXPECT_EQ(read.ErrorType, original.ErrorType) << row.what;
    EXPECT_EQ(read.Section, original.Section) << row.what;
    EXPECT_EQ(read.FilePath, original.FilePath) << row.what;
    EXPECT_EQ(read.Reason, original.Reason) << row.what;
    EXPECT_EQ(read.ErrorTitle, original.ErrorTitle) << row.what;
    EXPECT_EQ(read.Item.RootKeyName, original.Item.RootKeyName) << row.what;
    // No type set (0) is written as REG_SZ.
    EXPECT_EQ(read.Item.ValueType, original.Item.ValueType == 0 ? 1 : original.Item.ValueType) << row.what;
    EXPECT_EQ(read.Item.SubKey, original.Item.SubKey) << row.what;
    EXPECT_EQ(read.Item.ValueName, original.Item.ValueName) << row.what;
    EXPECT_EQ(read.Item.ValueData, original.Item.ValueData) << row.what;
    EXPECT_EQ(read.Item.Reserved, original.Item.Reserved) << row.what;
    EXPECT_TRUE(read.KeepEntry) << "the line does not carry KeepEntry";
  }
  CError read;
  // Ten "::" fields are too few for a problem line.
  EXPECT_FALSE(ReadProblemLine(L"0::0::a::b::c::::REG_SZ::0::k::ValueName=", &read)) << "ten fields";
}

// The line is "root::type::key::ValueName=name::". It is readable only when exactly one piece
// begins with the marker, so "aValueName=b", where the marker is not at the start, is fine. Key
// and name may hold "::" around that single marker.
TEST(RecordReader, RepairLogLinesNeedExactlyOneNameMarker) {
  const struct {
    const wchar_t* line;
    bool readable;
    const wchar_t* key;
    const wchar_t* name;
  } rows[] = {
      {L"HKEY_USERS::REG_DWORD::S-1\\Y::ValueName=::", true, L"S-1\\Y", L""},
      {L"HKEY_CURRENT_USER::REG_SZ::Soft::ware::ValueName=a::b::", true, L"Soft::ware", L"a::b"},
      {L"HKEY_CURRENT_USER::REG_SZ::K::ValueName=aValueName=b::", true, L"K", L"aValueName=b"},
      {L"HKEY_CURRENT_USER::REG_SZ::::ValueName=n::", true, L"", L"n"},
      // The key or the name holds a piece that begins with the marker: two readings.
      {L"HKEY_CURRENT_USER::REG_SZ::K::ValueName=a::ValueName=b::", false, L"", L""},
      {L"HKEY_CURRENT_USER::REG_SZ::K::n::", false, L"", L""},  // no marker
      {L"HKEY_USERS::REG_SZ::short", false, L"", L""},
  };
  for (const auto& row : rows) {
    CRegistryItem item;
    ASSERT_EQ(ReadRepairLogLine(row.line, &item), row.readable) << ToUtf8(row.line);
    if (!row.readable) continue;
    EXPECT_EQ(item.SubKey, row.key);
    EXPECT_EQ(item.ValueName, row.name);
  }
}

// Records end in ";;\r\n". A trailing piece without the full terminator is dropped and sets torn,
// and empty input gives no records with torn false.
TEST(RecordReader, TornRecordsAreNoticed) {
  bool torn = false;
  EXPECT_EQ(SplitRecordsChecked(L"a::;;\r\nb::;;\r\n", &torn).size(), 2u);
  EXPECT_FALSE(torn);
  EXPECT_EQ(SplitRecordsChecked(L"a::;;\r\nb::;", &torn).size(), 1u);
  EXPECT_TRUE(torn);
  EXPECT_TRUE(SplitRecordsChecked(L"", &torn).empty());
  EXPECT_FALSE(torn);
}

}  // namespace orvane_test
