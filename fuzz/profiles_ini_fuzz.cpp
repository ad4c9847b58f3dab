// Firefox's profiles.ini and the profile folders found from it. The input is the file's bytes.
//  - Section names and values are single lines of the text; section names are trimmed.
//  - Lookups ignore case (as the file system folds it) and the first match wins: text added
//    after the file changes no answer the file gave.
//  - Every profile folder found is a Path or Default value of the file (slashes turned),
//    below the profiles folder or on its own, never longer than a path buffer holds, and each
//    folder is found once.
#include <cstddef>
#include <cstdint>

#include "base/text.h"
#include "base/utf16.h"
#include "cleaners/firefox/firefox_profile.h"
#include "cleaners/firefox/profiles_ini.h"
#include "fuzz_support.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_shell.h"

namespace {
using namespace orvane;
using orvane_fuzz::Contains;

const wchar_t kRoaming[] = L"C:\\Users\\fuzz\\AppData\\Roaming";
const wchar_t kLocal[] = L"C:\\Users\\fuzz\\AppData\\Local";
const wchar_t kMissing[] = L"\n";  // no value holds a line break
constexpr std::size_t kMaxNames = 24;  // sections and keys tried, to keep each run short

std::wstring Decoded(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return DecodeUtf16le(bytes.data() + 2, bytes.size() - 2);
  std::size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  return FromUtf8(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end()));
}

std::wstring Blankless(const std::wstring& text) {
  std::size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return L"";
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// Key names the text may hold: what comes before the first "=" of a line.
std::vector<std::wstring> KeysIn(const std::wstring& text) {
  std::vector<std::wstring> keys = {L"Path", L"IsRelative", L"Default", L"Name"};
  for (const std::wstring& line : orvane_fuzz::SplitAll(text, L'\n')) {
    std::size_t equals = line.find(L'=');
    if (equals != std::wstring::npos && keys.size() < kMaxNames) keys.push_back(Blankless(line.substr(0, equals)));
  }
  return keys;
}

struct Answer {
  std::wstring section, key, value;
};

std::vector<Answer> CheckLookups(const ProfilesIni& ini, const std::wstring& text) {
  std::vector<Answer> found;
  std::vector<std::wstring> sections = ini.Sections();
  for (const std::wstring& s : sections) {
    FUZZ_CHECK(s == Blankless(s) && !Contains(s, L"\n") && Contains(text, s));
  }
  if (sections.size() > kMaxNames) sections.resize(kMaxNames);
  for (const std::wstring& s : sections) {
    for (const std::wstring& k : KeysIn(text)) {
      const std::wstring value = ini.String(s, k, kMissing);
      FUZZ_CHECK(ini.String(ToUpper(s), ToLower(k), kMissing) == value);
      FUZZ_CHECK(ini.String(ToLower(s), ToUpper(k), kMissing) == value);
      FUZZ_CHECK(ini.Int(s, k, -7) == (value == kMissing ? -7 : ReadDecimal(value)));
      if (value == kMissing) continue;
      FUZZ_CHECK(!Contains(value, L"\n") && Contains(text, value));
      found.push_back({s, k, value});
    }
  }
  return found;
}

void CheckDiscovery(const ProfilesIni& ini, const std::vector<std::uint8_t>& bytes) {
  MemoryFiles files;
  MemoryShell shell;
  shell.SetSpecialFolder(kCsidlAppData, kRoaming);
  shell.SetSpecialFolder(kCsidlLocalAppData, kLocal);
  const std::wstring roaming = std::wstring(kRoaming) + L"\\Mozilla\\Firefox\\";
  const std::wstring local = std::wstring(kLocal) + L"\\Mozilla\\Firefox\\";
  files.AddFile(roaming + L"profiles.ini", std::string(bytes.begin(), bytes.end()));
  Ports ports;
  ports.files = &files;
  ports.shell = &shell;
  const FirefoxProfile profile = FindFirefoxProfile(ports);

  std::vector<std::wstring> named;  // every Path and Default value, slashes turned
  for (const std::wstring& s : ini.Sections())
    for (const wchar_t* key : {L"Path", L"Default"}) {
      std::wstring value = ini.String(s, key, L"");
      if (!value.empty()) named.push_back(ReplaceAll(value, L"/", L"\\"));
    }
  FUZZ_CHECK(profile.found == !profile.folders.empty());
  for (std::size_t i = 0; i < profile.folders.size(); ++i) {
    const FirefoxProfileFolders& f = profile.folders[i];
    bool from_file = false;
    for (const std::wstring& path : named) {
      if (path.size() > 259) continue;
      if (f.profile == roaming + path)
        from_file = f.local_profile == local + path && f.cache2_parent == f.local_profile;
      else if (f.profile == path)
        from_file = f.local_profile == local && f.cache2_parent == path;
      if (from_file) break;
    }
    FUZZ_CHECK(from_file);
    for (std::size_t j = 0; j < i; ++j) FUZZ_CHECK(!EqualsNoCase(profile.folders[j].profile, f.profile));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  const std::wstring text = Decoded(bytes);
  const ProfilesIni ini(bytes);
  const std::vector<Answer> answers = CheckLookups(ini, text);
  CheckDiscovery(ini, bytes);

  // Sections added after the end, in the file's own encoding, change no earlier answer.
  const bool utf16 = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
  const std::wstring more = L"\n[Profile0]\nPath=added\nIsRelative=1\n[General]\nStartWithLastProfile=0\n";
  if (utf16) {
    if (bytes.size() % 2) bytes.pop_back();
    AppendUtf16le(more, bytes);
  } else {
    const std::string utf8 = ToUtf8(more);
    bytes.insert(bytes.end(), utf8.begin(), utf8.end());
  }
  const ProfilesIni longer(bytes);
  for (const Answer& a : answers) FUZZ_CHECK(longer.String(a.section, a.key, kMissing) == a.value);
  return 0;
}
