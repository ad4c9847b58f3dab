// Record lines of the data files: the ignored problems, the repair log and the backup
// indexes. The input is a data file as the program stores it (UTF-16LE, no mark).
//  - The text splits into its records and a torn rest; nothing is lost or added.
//  - A record that reads, written again, reads back the same fields (read, write, read).
//  - Fields taken from the input, put through the program's own writers (with the checks the
//    writers make), read back as themselves or are set aside: never as other fields, never as
//    more than one record (write, read). Fields no reading can mistake are never set aside.
#include <cstddef>
#include <cstdint>

#include "base/text.h"
#include "core/data_file.h"
#include "core/file_services.h"
#include "fuzz_support.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_registry.h"
#include "repair/backup_store.h"
#include "repair/ignored_problems_file.h"
#include "repair/record_reader.h"
#include "repair/repair_actions.h"
#include "repair/repair_log.h"
#include "scan/error_line.h"
#include "scan/error_list.h"
#include "scan/sections.h"

namespace {
using namespace orvane;
using orvane_fuzz::Contains;

struct Env {
  MemoryFiles files;
  MemoryRegistry registry;
  Env() { files.SetEnvironment(L"APPDATA", L"C:\\Users\\fuzz\\AppData\\Roaming"); }
};

Env& Environment() {
  static Env env;
  return env;
}

bool SameItem(const CRegistryItem& a, const CRegistryItem& b) {
  return a.RootKeyName == b.RootKeyName && a.RootKey == b.RootKey && a.ValueType == b.ValueType &&
         a.SubKey == b.SubKey && a.ValueName == b.ValueName && a.ValueData == b.ValueData;
}

// Every field a problem line carries (KeepEntry is not carried).
bool SameProblem(const CError& a, const CError& b) {
  return a.ErrorType == b.ErrorType && a.Section == b.Section && a.FilePath == b.FilePath &&
         a.Reason == b.Reason && a.ErrorTitle == b.ErrorTitle && SameItem(a.Item, b.Item) &&
         a.Item.Reserved == b.Item.Reserved;
}

bool SameLogEntry(const CRegistryItem& a, const CRegistryItem& b) {
  return a.SameLocation(b) && a.RootKeyName == b.RootKeyName && a.ValueType == b.ValueType;
}

// The records of a text, checking that records, terminators and the torn rest make up the
// text exactly.
std::vector<std::wstring> Records(const std::wstring& text, bool* torn) {
  std::vector<std::wstring> records = SplitRecordsChecked(text, torn);
  std::wstring joined;
  for (const std::wstring& r : records) {
    FUZZ_CHECK(!Contains(r, kRecordDelimiter));
    joined += r;
    joined += kRecordDelimiter;
  }
  FUZZ_CHECK(text.compare(0, joined.size(), joined) == 0);
  FUZZ_CHECK(*torn == (joined.size() < text.size()));
  FUZZ_CHECK(!Contains(std::wstring_view(text).substr(joined.size()), kRecordDelimiter));
  return records;
}

// The one record a written record text holds.
std::wstring OnlyRecord(const std::wstring& written) {
  bool torn = true;
  std::vector<std::wstring> records = Records(written, &torn);
  FUZZ_CHECK(!torn && records.size() == 1);
  return records[0];
}

std::vector<CRegistryItem> LoadLog(const std::wstring& text) {
  Env& env = Environment();
  EnsureFolder(env.files, AppDataFolder(env.files));
  FUZZ_CHECK(WriteDataFile(env.files, RepairLogPath(env.files), text) == kOk);
  CRegistryItemListEx entries;
  LoadRepairedEntries(env.files, entries);
  return entries;
}

void ReadWriteRead(const std::wstring& record) {
  CError problem;
  if (ReadProblemLine(record, &problem)) {
    FUZZ_CHECK(problem.Section >= 0 && problem.Section < kSectionCount);
    CError again;
    FUZZ_CHECK(ReadProblemLine(OnlyRecord(ToLine(problem)), &again));
    FUZZ_CHECK(SameProblem(again, problem));
  } else {
    FUZZ_CHECK(SameProblem(problem, CError{}));  // a line that does not read changes nothing
  }

  RegistryRecord registry;
  if (ReadRegistryRecord(record, &registry)) {
    FUZZ_CHECK(RegistryRecordIs(record, registry.kind, registry.item));
    CError e;
    e.ErrorType = registry.kind;
    e.Item = registry.item;
    const std::wstring written = BackupRecordText(e, L"");
    FUZZ_CHECK(RecordReadsBack(e, written, L""));
    RegistryRecord again;
    FUZZ_CHECK(ReadRegistryRecord(OnlyRecord(written), &again));
    FUZZ_CHECK(again.kind == registry.kind && SameItem(again.item, registry.item));
  } else {
    FUZZ_CHECK(!RegistryRecordIs(record, 1, registry.item) && !RegistryRecordIs(record, 2, registry.item));
  }

  FileRecord file;
  if (ReadFileRecord(record, &file)) {
    FUZZ_CHECK(FileRecordIs(record, file.kind, file.target, file.copy));
    CError e;
    e.ErrorType = file.kind;
    e.FilePath = file.target;
    e.Reason = file.reason;
    const std::wstring written = BackupRecordText(e, file.copy);
    FUZZ_CHECK(RecordReadsBack(e, written, file.copy));
    FileRecord again;
    FUZZ_CHECK(ReadFileRecord(OnlyRecord(written), &again));
    FUZZ_CHECK(again.kind == file.kind && again.target == file.target && again.copy == file.copy &&
               again.reason == file.reason);
  } else {
    FUZZ_CHECK(!FileRecordIs(record, 0, file.target, file.copy) && !FileRecordIs(record, 3, file.target, file.copy));
  }
}

// A problem whose fields come from the text: its pieces between U+0001 characters, used in
// turn (one piece fills every field), and numbers derived from them.
CError ProblemFrom(const std::wstring& text) {
  const std::vector<std::wstring> pieces = orvane_fuzz::SplitAll(text, L'\x01');
  auto field = [&pieces](std::size_t i) { return pieces[i % pieces.size()]; };
  auto number = [&field](std::size_t i) {
    std::uint32_t n = static_cast<std::uint32_t>(i);
    for (wchar_t c : field(i)) n = n * 31 + static_cast<std::uint32_t>(c);
    return n;
  };
  static const wchar_t* const kRoots[] = {L"", L"HKEY_LOCAL_MACHINE", L"HKEY_CURRENT_USER", L"HKEY_CLASSES_ROOT",
                                          L"HKEY_USERS"};
  static const std::int32_t kTypes[] = {1, 2, 4};
  CError e;
  e.ErrorType = static_cast<std::int32_t>(number(0) % 4);
  e.Section = static_cast<std::int32_t>(number(1) % kSectionCount);
  e.FilePath = field(2);
  e.Reason = field(3);
  e.ErrorTitle = field(4);
  e.Item.RootKeyName = kRoots[number(5) % 5];
  e.Item.RootKey = RootKeyFromName(e.Item.RootKeyName);
  e.Item.ValueType = kTypes[number(6) % 3];
  e.Item.SubKey = field(7);
  e.Item.ValueName = field(8);
  e.Item.ValueData = field(9);
  e.Item.Reserved = static_cast<std::int32_t>(number(10));
  return e;
}

// A field no reading can take for another: no delimiter inside, no ':' at its end (it would
// join the delimiter after it), no record terminator.
bool Plain(const std::wstring& field) {
  return !Contains(field, kFieldDelimiter) && (field.empty() || field.back() != L':') &&
         !Contains(field, kRecordDelimiter);
}

void WriteRead(const CError& e) {
  Env& env = Environment();
  const bool plain_item = Plain(e.Item.SubKey) && Plain(e.Item.ValueName) && Plain(e.Item.ValueData);

  // Ignored problems: moved out of a list into the file, kept after a failed repair, loaded.
  CErrorListEx list;
  SectionCounters counters;
  list.Add(e);
  MoveProblemsToIgnored({list, counters}, env.files, env.registry, [](std::size_t) { return false; });
  AppendIgnoredLines(env.files, env.registry, {KeptProblemLine(e)});
  ReadIgnoredProblemsFile({list, counters}, env.files);
  FUZZ_CHECK(list.Count() <= 2);
  for (std::size_t i = 0; i < list.Count(); ++i) FUZZ_CHECK(SameProblem(list.At(i), e));
  // Nothing that reads back is left out.
  if (plain_item && Plain(e.FilePath) && Plain(e.Reason) && Plain(e.ErrorTitle)) FUZZ_CHECK(list.Count() == 2);

  // Backup records: the repair acts only on a problem whose record reads back, and a restore
  // reads the index file record by record. The copy path is one of ours, none, or any text.
  const std::uint32_t pick = static_cast<std::uint32_t>(e.Item.Reserved);
  const std::wstring copy = pick % 3 == 0   ? L""
                            : pick % 3 == 1 ? L"C:\\b\\20260101_1200_Junk\\OrvaneBK" + Decimal(pick % 1000) + L".ovk"
                                            : e.ErrorTitle;
  const std::wstring record = BackupRecordText(e, copy);
  const bool registry = e.ErrorType == 1 || e.ErrorType == 2;
  if (registry && plain_item && !e.Item.RootKeyName.empty() && e.Item.ValueType != 4)
    FUZZ_CHECK(RecordReadsBack(e, record, copy));
  if (!registry && Plain(e.FilePath) && Plain(e.Reason) && pick % 3 != 2) FUZZ_CHECK(RecordReadsBack(e, record, copy));
  if (RecordReadsBack(e, record, copy)) {
    const std::wstring only = OnlyRecord(record);
    if (registry) {
      RegistryRecord r;
      FUZZ_CHECK(ReadRegistryRecord(only, &r));
      FUZZ_CHECK(r.kind == e.ErrorType && r.item.RootKey == e.Item.RootKey &&
                 r.item.RootKeyName == e.Item.RootKeyName && r.item.SubKey == e.Item.SubKey);
      // A key's record restores the key only; a value's also its name, type and data.
      if (r.kind == 1) FUZZ_CHECK(SameItem(r.item, e.Item));
    } else {
      FileRecord f;
      FUZZ_CHECK(ReadFileRecord(only, &f));
      FUZZ_CHECK(f.kind == e.ErrorType && f.target == e.FilePath && f.copy == copy);
    }
  }

  // The repair log: an entry saved reads back as itself or not at all.
  SaveRepairedEntries(env.files, {e.Item});
  CRegistryItemListEx loaded;
  LoadRepairedEntries(env.files, loaded);
  FUZZ_CHECK(loaded.size() <= 1);
  if (!loaded.empty()) FUZZ_CHECK(SameLogEntry(loaded[0], e.Item));
  if (Plain(e.Item.SubKey) && Plain(e.Item.ValueName)) FUZZ_CHECK(loaded.size() == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Env& env = Environment();
  const std::wstring path = L"C:\\fuzz.dat";
  FUZZ_CHECK(env.files.WriteFile(path, std::vector<std::uint8_t>(data, data + size)) == kOk);
  std::wstring text;
  FUZZ_CHECK(ReadDataFile(env.files, path, &text));

  bool torn = false;
  for (const std::wstring& record : Records(text, &torn)) ReadWriteRead(record);

  // The repair log, read, written and read again, keeps its entries.
  const std::vector<CRegistryItem> entries = LoadLog(text);
  SaveRepairedEntries(env.files, entries);
  CRegistryItemListEx again;
  LoadRepairedEntries(env.files, again);
  FUZZ_CHECK(again.size() == entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) FUZZ_CHECK(SameLogEntry(again[i], entries[i]));

  WriteRead(ProblemFrom(text));
  return 0;
}
