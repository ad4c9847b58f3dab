// The path rules over arbitrary registry texts. The input is one text as UTF-16LE code units,
// kept unit for unit as Windows holds it (surrogates as units, paired or not), so that lengths
// and positions are the ones the rules see on Windows.
//  - The place a path is tested at comes from the text: the text itself, or its rest after a
//    kernel prefix ("\??\", "\??\UNC\" as "\\", "\SystemRoot\" below the Windows folder).
//  - The single rules say what their names say (type, dots and separators, exempt programs).
//  - A problem is reported only for a text whose file is not there, with the text as read; a
//    text whose file is there is never reported, read directly or from a registry value.
//  - The path splitter rebuilds the path from the text's own parts.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/text.h"
#include "base/utf16.h"
#include "core/file_services.h"
#include "core/registry_key.h"
#include "fuzz_support.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_registry.h"
#include "support/recording_observer.h"
#include "base/file_path_parts.h"
#include "scan/file_reference_check.h"
#include "scan/path_rules.h"
#include "scan/scan_context.h"
#include "scan/scan_pacing.h"
#include "scan/value_path_checks.h"
#include "scan/value_walk.h"

namespace {
using namespace orvane;
using orvane_fuzz::Contains;

const wchar_t kWindows[] = L"C:\\Windows";
const wchar_t kKey[] = L"Software\\Fuzz";

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

bool StartsNoCase(const std::wstring& text, const std::wstring& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

void CheckTestPath(FilePort& files, const std::wstring& text) {
  const std::wstring place = ExistenceTestPath(files, text);
  const bool ok = place == text ||
                  (StartsNoCase(text, L"\\SystemRoot\\") && place == std::wstring(kWindows) + L"\\" + text.substr(12)) ||
                  (StartsNoCase(text, L"\\??\\UNC\\") && place == L"\\\\" + text.substr(8)) ||
                  (text.compare(0, 4, L"\\??\\") == 0 && place == text.substr(4));
  FUZZ_CHECK(ok);
}

void CheckSingleRules(const std::wstring& text) {
  bool known = false;
  if (text.size() >= 4) {
    std::wstring tail;
    for (std::size_t i = text.size() - 4; i < text.size(); ++i) tail += Lower(text[i]);
    for (const wchar_t* type : kKnownFileTypes) known = known || tail == type;
  }
  FUZZ_CHECK(HasKnownFileType(text) == known);
  const std::size_t dots = static_cast<std::size_t>(std::count(text.begin(), text.end(), L'.'));
  FUZZ_CHECK(IsSinglePlainPath(text) == (text.find_first_of(L",;{}") == std::wstring::npos && dots == 1));
  FUZZ_CHECK(IsExemptProgram(text) == (Contains(text, L"msiexec.exe") || Contains(text, L"rundll32")));
  FUZZ_CHECK(NeedsExpansion(text) == Contains(text, L"%"));
}

// The problems one text gives, checked directly and, when it fits, as the data and the name of
// a registry value.
std::vector<CError> Check(MemoryFiles& files, const std::wstring& text) {
  RecordingObserver observer;
  NoPacing pacing;
  SectionCounters counters;
  CErrorListEx errors;
  CScanContext context(observer, pacing, counters, files);
  context.Errors = &errors;
  context.Running.store(1);
  context.BeginSection(L"HKEY_CURRENT_USER", kHkeyCurrentUser, 4, 0, false);
  CRegistryItem item;
  item.RootKeyName = L"HKEY_CURRENT_USER";
  item.RootKey = kHkeyCurrentUser;
  item.SubKey = kKey;
  item.ValueName = L"Value";
  item.ValueData = text;
  CheckValuePath(context, files, item, text);
  FUZZ_CHECK(errors.Count() <= 1);
  std::vector<CError> problems;
  if (errors.Count() == 1) {
    // The list keeps texts as UTF-16; with 32-bit wchar_t a pair of surrogate units comes back
    // as one character, so the expected record goes through a list as well.
    CError expected;
    expected.FilePath = text;
    expected.Reason = InvalidPathReason(LocationOf(item), text);
    CErrorListEx list;
    list.Add(expected);
    const CError want = list.At(0);
    CError e = errors.At(0);
    FUZZ_CHECK(e.FilePath == want.FilePath && e.Reason == want.Reason && e.ErrorType == 1 && e.Section == 4);
    FUZZ_CHECK(e.Item.ValueData == want.FilePath);
    problems.push_back(e);
  }
  return problems;
}

// True when the text, stored as string data, is read back as it is: short enough for the
// value walk, no null, nothing the native decoding changes (surrogates).
bool ReadsBackWhole(const std::wstring& text) {
  const std::vector<std::uint8_t> data = EncodeUtf16le(text, true);
  return data.size() <= kValueDataLimit && DecodeRegistryString(data) == text;
}

std::size_t CheckThroughRegistry(MemoryFiles& files, const std::wstring& text) {
  MemoryRegistry registry;
  RegKeyHandle key = 0;
  FUZZ_CHECK(registry.CreateKey(kHkeyCurrentUser, kKey, &key) == kOk);
  registry.SetValue(key, L"Data", kRegSz, EncodeUtf16le(text, true));
  registry.CloseKey(key);
  RecordingObserver observer;
  NoPacing pacing;
  SectionCounters counters;
  CErrorListEx errors;
  CScanContext context(observer, pacing, counters, files);
  context.Errors = &errors;
  context.Running.store(1);
  context.BeginSection(L"HKEY_CURRENT_USER", kHkeyCurrentUser, 4, 0, false);
  ValuePathCheck(context, registry, files, kHkeyCurrentUser, kKey);
  FUZZ_CHECK(errors.Count() <= 1);
  for (std::size_t i = 0; i < errors.Count(); ++i)
    FUZZ_CHECK(errors.At(i).FilePath == DecodeRegistryString(EncodeUtf16le(text, true)));
  return errors.Count();
}

void CheckSplitter(const std::wstring& text) {
  const FilePathParts path = SplitFilePath(text);
  std::wstring unquoted = text;
  if (unquoted.size() >= 2 && unquoted.front() == L'"' && unquoted.back() == L'"') unquoted = unquoted.substr(1, unquoted.size() - 2);
  // Drive as given, the rest with slashes turned and the name kept whole.
  const std::size_t rest_at = unquoted.size() >= 2 && unquoted[1] == L':' ? 2 : 0;
  std::wstring expected = unquoted.substr(0, rest_at);
  for (std::size_t i = rest_at; i < unquoted.size(); ++i) expected += unquoted[i] == L'/' ? L'\\' : unquoted[i];
  FUZZ_CHECK(path.FullPath() == expected);
  FUZZ_CHECK(path.extension.find(L'.') == std::wstring::npos);
  FUZZ_CHECK(path.name.find_first_of(L"\\/") == std::wstring::npos);
}

// A place the in-memory file system can put a file at: a folder (or drive) and a name.
bool InAFolder(const std::wstring& place) {
  std::size_t parts = 0;
  for (const std::wstring& part : orvane_fuzz::SplitAll(ReplaceAll(place, L"/", L"\\"), L'\\')) parts += !part.empty();
  return parts >= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = orvane_fuzz::Units(data, size);
  MemoryFiles files;
  files.SetEnvironment(L"SystemRoot", kWindows);
  files.SetEnvironment(L"WinDir", kWindows);
  files.SetEnvironment(L"ProgramFiles", L"C:\\Program Files");
  files.AddFile(std::wstring(kWindows) + L"\\System32\\present.dll");
  files.AddFile(L"C:\\Program Files\\App\\app.exe");

  CheckTestPath(files, text);
  CheckSingleRules(text);
  CheckSplitter(text);

  // A reported text names a place where nothing is, or one no file can be at.
  const std::wstring expanded = NeedsExpansion(text) ? ExpandPath(files, text) : text;
  const std::wstring place = ExistenceTestPath(files, expanded);
  const bool testable = place.size() < 260 && place.find_first_of(L"*?") == std::wstring::npos;
  const bool reported = !Check(files, text).empty();
  if (reported) FUZZ_CHECK(!testable || files.GetAttributes(place) == kInvalidAttributes);
  const std::size_t read_back = CheckThroughRegistry(files, text);
  if (ReadsBackWhole(text)) FUZZ_CHECK(read_back == (reported ? 1u : 0u));

  // Once the file is there, neither the text nor the value is reported.
  if (reported && testable && InAFolder(place)) {
    files.AddFile(place);
    if (files.GetAttributes(place) != kInvalidAttributes) {
      FUZZ_CHECK(Check(files, text).empty());
      if (ReadsBackWhole(text)) FUZZ_CHECK(CheckThroughRegistry(files, text) == 0);
    }
  }
  return 0;
}
