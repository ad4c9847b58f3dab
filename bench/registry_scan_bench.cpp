// The thirteen registry sections over a generated registry of 100,000 values and 20,000
// classes, about one reference in ten dangling, against a bare walk that opens the same keys,
// enumerates and reads the same values and makes the same existence tests. Then the peak
// memory of a scan list of 100,000 problems.
//
// Natively the generated registry and files live in the in-memory ports; under Wine they are
// written into the test prefix through the same ports and removed afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bench_util.h"
#include "engine/silent_observer.h"
#include "scan/error.h"
#include "engine/engine.h"
#include "core/registry_key.h"
#include "base/utf16.h"
#include "support/reg_file.h"
#include "scan/file_reference_check.h"
#include "scan/scan_context.h"
#ifdef _WIN32
#include "platform/win32/win32_ports.h"
#else
#include "platform/memory/memory_ports.h"
#endif

namespace {
using namespace orvane;

// Short names for the four predefined root handles, used by both the generator and the bare walk.
constexpr RegKeyHandle HKCR = kHkeyClassesRoot;
constexpr RegKeyHandle HKCU = kHkeyCurrentUser;
constexpr RegKeyHandle HKLM = kHkeyLocalMachine;
constexpr RegKeyHandle HKU = kHkeyUsers;

#ifdef _WIN32
// On Windows the real ports are used, and All() gathers them into the Ports bundle that the
// engine, the generator and the walk take.
struct PlatformPorts {
  Win32Ports win32;
  Ports All() { return win32.All(); }
};
#else
// Natively the memory ports are seeded before anything is generated: SystemRoot, WinDir and
// APPDATA are set and a system32 folder is added, so text containing %…% has values to expand
// against.
struct PlatformPorts : MemoryPorts {
  PlatformPorts() {
    files.SetEnvironment(L"SystemRoot", L"C:\\windows");
    files.SetEnvironment(L"WinDir", L"C:\\windows");
    files.SetEnvironment(L"APPDATA", L"C:\\users\\bench\\AppData\\Roaming");
    files.AddFolder(L"C:\\windows\\system32");
  }
};
#endif

// ---------------------------------------------------------------------------------------
// The generated registry: what it holds, and how it is removed again.

const wchar_t kFileRoot[] = L"C:\\OrvaneBench";
// Reference picks one of these six by i % 6 unless a type is given. MakeFiles writes every one of
// them under every name in every folder, so each reference that does not dangle names a file that
// exists.
const wchar_t* const kFileTypes[] = {L"exe", L"dll", L"txt", L"ttf", L"chm", L"wav"};
// There are 20 folders with 50 names and six types each, which makes 6,000 files on disk.
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 50;

std::wstring Num(long n) { return std::to_wstring(n); }

// Writes keys and values through the registry port, and records which trees it created and which
// values it added to keys that were already there, so that Remove can undo exactly that. It caches
// up to 256 open key handles between calls.
class Generator {
 public:
  Generator(RegistryPort& reg, FilePort& files) : reg_(reg), files_(files) {}
  ~Generator() { CloseAll(); }

  // The file a sound reference names, or a missing one in the same folder for every tenth.
  std::wstring Reference(long i, const wchar_t* type = nullptr) {
    // The folder comes from i % 20 and the file from (i / 20) % 50, so sound names stay inside
    // MakeFiles' grid. For example, i = 23 with type exe gives C:\OrvaneBench\d3\f1.exe. For i =
    // 10 the reference is the missing d10\gone10.exe, because i % 10 == 0.
    const wchar_t* ext = type ? type : kFileTypes[i % 6];
    std::wstring folder = std::wstring(kFileRoot) + L"\\d" + Num(i % kFolders);
    if (i % 10 == 0) return folder + L"\\gone" + Num(i) + L"." + ext;
    return folder + L"\\f" + Num((i / kFolders) % kFilesPerFolder) + L"." + ext;
  }

  // Each file holds one byte; the benchmark only needs the files to exist.
  void MakeFiles() {
    files_.CreateFolder(kFileRoot);
    for (int d = 0; d < kFolders; ++d) {
      std::wstring folder = std::wstring(kFileRoot) + L"\\d" + Num(d);
      files_.CreateFolder(folder);
      for (int f = 0; f < kFilesPerFolder; ++f)
        for (const wchar_t* ext : kFileTypes) files_.WriteFile(folder + L"\\f" + Num(f) + L"." + ext, {'x'});
    }
  }

  // Opens or reuses the key, sets a REG_SZ value and registers the value for Remove. The value
  // counts in values even when the same name is written again.
  void String(RegKeyHandle root, const std::wstring& key, const std::wstring& name, const std::wstring& text) {
    reg_.SetValue(Open(root, key), name, kRegSz, EncodeUtf16le(text, true));
    Own(root, key, name);
    ++values;
  }
  // The DWORD is stored little-endian, one byte at a time. For example, 0x01020304 becomes the
  // bytes 04 03 02 01.
  void Dword(RegKeyHandle root, const std::wstring& key, const std::wstring& name, std::uint32_t n) {
    reg_.SetValue(Open(root, key), name, kRegDword,
                  {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)});
    Own(root, key, name);
    ++values;
  }
  // Creates the key without a value. Its tree is still tracked through Open, but it does not count
  // in values.
  void Key(RegKeyHandle root, const std::wstring& key) { Open(root, key); }
  // Besides being called from the destructor and Remove, this runs when the cache reaches 256
  // handles and after each batch in Generate.
  void CloseAll() {
    for (auto& [where, handle] : open_) reg_.CloseKey(handle);
    open_.clear();
  }

  // Removes every key this generator created and every value it added to keys that were there.
  void Remove() {
    // Cached handles are closed first, so no handle of this object refers to a key that is about
    // to be deleted.
    CloseAll();
    // Only values that went into keys that were already there are deleted one by one. A key that
    // no longer opens for writing is skipped.
    for (const auto& [root, key, name] : added_values_) {
      RegistryKey k;
      if (k.Open(reg_, root, key, RegAccess::ReadWrite) == kOk) reg_.DeleteValue(k.Handle(), name);
    }
    // Each recorded root is deleted as a whole tree, newest first. That covers every key and value
    // created beneath it.
    for (auto it = created_trees_.rbegin(); it != created_trees_.rend(); ++it)
      DeleteKeyTree(reg_, it->first, it->second);
    RemoveFolderTree(kFileRoot);
  }

  // The number of String and Dword calls, printed by main.
  long values = 0;

 private:
  using Where = std::pair<RegKeyHandle, std::wstring>;

  // Returns a cached handle when there is one. Otherwise it finds the first level of the path that
  // did not exist, so that level can be recorded as a tree root, then creates the key and caches
  // its handle.
  RegKeyHandle Open(RegKeyHandle root, const std::wstring& key) {
    auto found = open_.find({root, key});
    if (found != open_.end()) return found->second;
    // Bounds the number of open handles: once 256 are cached, all of them are closed and the cache
    // starts over.
    if (open_.size() >= 256) CloseAll();
    // The first missing level starts a tree of our own.
    for (std::size_t slash = 0; slash != std::wstring::npos;) {
      slash = key.find(L'\\', slash == 0 ? 0 : slash + 1);
      Where level{root, key.substr(0, slash)};
      if (owned_.count(level)) break;  // inside a tree of ours already
      if (present_.count(level)) continue;
      RegKeyHandle probe = 0;
      // The first level that fails to open for reading is taken as missing. It becomes an owned
      // tree root, and the deeper levels are not probed, since they cannot exist either.
      if (reg_.OpenKey(root, level.second, RegAccess::Read, &probe) != kOk) {
        created_trees_.push_back(level);
        owned_.insert(level);
        break;
      }
      reg_.CloseKey(probe);
      present_.insert(level);
    }
    RegKeyHandle handle = 0;
    // CreateKey makes every missing level at once. If it fails, the benchmark ends with exit
    // status 1.
    if (reg_.CreateKey(root, key, &handle) != kOk) {
      std::fprintf(stderr, "cannot create key %s\n", ToUtf8(key).c_str());
      std::exit(1);
    }
    // Every prefix exists now. Recording them lets later Opens under the same path skip the
    // probes.
    for (std::size_t slash = 0; slash != std::wstring::npos;) {
      slash = key.find(L'\\', slash == 0 ? 0 : slash + 1);
      present_.insert({root, key.substr(0, slash)});
    }
    open_[{root, key}] = handle;
    return handle;
  }
  // True when the key lies in a tree this generator created (removed as a whole).
  bool InOwnTree(RegKeyHandle root, const std::wstring& key) const {
    // True as soon as any prefix of the key, the full key included, is one of the owned roots.
    for (std::size_t slash = 0; slash != std::wstring::npos;) {
      slash = key.find(L'\\', slash == 0 ? 0 : slash + 1);
      if (owned_.count({root, key.substr(0, slash)})) return true;
    }
    return false;
  }
  // Values inside owned trees disappear with DeleteKeyTree, so only values added to keys that were
  // already there are listed.
  void Own(RegKeyHandle root, const std::wstring& key, const std::wstring& name) {
    if (!InOwnTree(root, key)) added_values_.emplace_back(root, key, name);
  }
  // Entries are collected first and removed after Find returns, so the folder is not changed while
  // it is being enumerated. "." and ".." are skipped so the recursion neither revisits the folder
  // nor climbs to its parent.
  void RemoveFolderTree(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, bool>> entries;
    files_.Find(folder + L"\\*", [&](const FindEntry& e) {
      if (e.name != L"." && e.name != L"..") entries.emplace_back(folder + L"\\" + e.name, e.IsFolder());
      return true;
    });
    for (const auto& [path, is_folder] : entries) {
      if (is_folder) RemoveFolderTree(path);
      else files_.RemoveFile(path);
    }
    files_.RemoveFolder(folder);
  }

  RegistryPort& reg_;
  FilePort& files_;
  // Handles cached by root and path, closed by CloseAll.
  std::map<Where, RegKeyHandle> open_;
  std::set<Where> present_;  // keys known to exist
  std::set<Where> owned_;    // roots of the trees created here
  // Tree roots in the order they were created, which Remove walks backwards.
  std::vector<Where> created_trees_;
  // Root, key and value name of each value added to a key the generator did not create.
  std::vector<std::tuple<RegKeyHandle, std::wstring, std::wstring>> added_values_;
};

// Counts per section at scale 1; Wine runs may scale them down.
struct Shape {
  // Entry counts per section. Several sections write more than one reference per entry; for
  // example, sound apps write four, help writes two and uninstall writes two.
  long app_paths = 4000, mui_cache = 4000, persisted = 2000, sound_apps = 500, help = 2000, run = 1500,
       snap_ins = 2000, shared_dlls = 10000, hive_keys = 2000, launchers = 1000, uninstall = 8600,
       fonts = 4000, mru = 100, classes = 20000;
  // The conversion truncates. For example, f = 0.1 turns 4,000 app paths into 400, and a factor
  // small enough to bring a count below one leaves that section empty.
  void Scale(double f) {
    for (long* n : {&app_paths, &mui_cache, &persisted, &sound_apps, &help, &run, &snap_ins, &shared_dlls,
                    &hive_keys, &launchers, &uninstall, &fonts, &mru, &classes})
      *n = static_cast<long>(*n * f);
  }
};

const wchar_t kAppPaths[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const wchar_t kMuiCache[] = L"Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";
const wchar_t kPersisted[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted";
const wchar_t kSounds[] = L"AppEvents\\Schemes\\Apps";
const wchar_t kHelp[] = L"Software\\Microsoft\\Windows\\Help";
const wchar_t kHtmlHelp[] = L"Software\\Microsoft\\Windows\\HTML Help";
const wchar_t kRun[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kSnapIns[] = L"Software\\Microsoft\\MMC\\SnapIns";
const wchar_t kSharedDlls[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const wchar_t kLauncher[] = L"SYSTEM\\CurrentControlSet\\Services\\SessionLauncher";
const wchar_t kUninstall[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const wchar_t kFonts[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
// Hive keys are spread over these three names by i % 3.
const wchar_t* const kHives[] = {L"S-1-5-18", L"S-1-5-19", L"S-1-5-20"};

// The number fills the last group, padded to 12 digits. With the counts of Shape, the offsets of
// 1,000,000, 2,000,000 and 5,000,000 keep snap-in, About and AppID ids apart from the class ids 0
// to classes-1.
std::wstring ClassId(long i) {
  wchar_t text[64];
  std::swprintf(text, 64, L"{0B7A0001-0000-4000-8000-%012ld}", i);
  return text;
}
// Ids of gone libraries carry 9999 in their fourth group instead of 0000, so they never coincide
// with a library that is registered.
std::wstring LibraryId(long i, bool gone) {
  wchar_t text[64];
  std::swprintf(text, 64, L"{0B7A0002-0000-4000-%04d-%012ld}", gone ? 9999 : 0, i);
  return text;
}

void Generate(Generator& g, const Shape& s) {
  g.MakeFiles();
  const std::wstring folder = std::wstring(kFileRoot) + L"\\d1";
  // Shared across all sections, so the dangling references follow the global count. App paths take
  // r = 0 to 3,999 at scale 1, and the MUI cache continues at 4,000.
  long r = 0;  // running reference number: every tenth one dangles
  for (long i = 0; i < s.app_paths; ++i) {
    std::wstring key = std::wstring(kAppPaths) + L"\\OrvB" + Num(i) + L".exe";
    // The default value names the program. Path names the d1 folder, which MakeFiles creates.
    g.String(HKLM, key, L"", g.Reference(r++, L"exe"));
    g.String(HKLM, key, L"Path", folder);
  }
  // Here the reference is the value name, not the data. The persisted section below does the same
  // with DWORD data.
  for (long i = 0; i < s.mui_cache; ++i) g.String(HKCU, kMuiCache, g.Reference(r++, L"exe"), L"Program " + Num(i));
  for (long i = 0; i < s.persisted; ++i) g.Dword(HKCU, kPersisted, g.Reference(r++, L"exe"), 1);
  for (long i = 0; i < s.sound_apps; ++i)
    for (const wchar_t* event : {L"Open", L"Close", L"Minimize", L"Maximize"})
      g.String(HKCU, std::wstring(kSounds) + L"\\OrvB" + Num(i) + L"\\" + event + L"\\.Current", L"",
               g.Reference(r++, L"wav"));
  for (long i = 0; i < s.help; ++i) {
    g.String(HKLM, kHelp, L"orvb" + Num(i) + L".hlp", g.Reference(r++, L"chm"));
    g.String(HKLM, kHtmlHelp, L"orvb" + Num(i) + L".chm", g.Reference(r++, L"chm"));
  }
  for (long i = 0; i < s.run; ++i) {
    g.String(HKLM, kRun, L"OrvB" + Num(i), g.Reference(r++, L"exe"));
    // Every third HKCU value gets an argument after the path, so its data is more than a bare file
    // path.
    g.String(HKCU, kRun, L"OrvB" + Num(i), g.Reference(r++, L"exe") + (i % 3 == 0 ? L" /background" : L""));
  }
  for (long i = 0; i < s.snap_ins; ++i) {
    std::wstring key = std::wstring(kSnapIns) + L"\\" + ClassId(1000000 + i);
    g.String(HKLM, key, L"NameString", L"Snap-in " + Num(i));
    g.String(HKLM, key, L"About", ClassId(2000000 + i));
    g.String(HKLM, key, L"ModulePath", g.Reference(r++, L"dll"));
    g.String(HKLM, key, L"Version", L"1.0");
  }
  // SharedDLLs value names are references, with counts from 1 to 4 as DWORD data.
  for (long i = 0; i < s.shared_dlls; ++i) g.Dword(HKLM, kSharedDlls, g.Reference(r++, L"dll"), 1 + i % 4);
  // Ten items share each Software\OrvB key, and every tenth item is left empty. For example, i =
  // 20 gives S-1-5-20 (20 % 3 = 2), OrvB2\Item20, with no value.
  for (long i = 0; i < s.hive_keys; ++i) {
    std::wstring key = std::wstring(kHives[i % 3]) + L"\\Software\\OrvB" + Num(i / 10) + L"\\Item" + Num(i);
    if (i % 10 == 0) g.Key(HKU, key);  // empty
    else g.String(HKU, key, L"Setting", L"value " + Num(i));
  }
  for (long i = 0; i < s.launchers; ++i) {
    std::wstring key = std::wstring(kLauncher) + L"\\OrvB" + Num(i);
    g.String(HKLM, key, L"ImagePath", g.Reference(r++, L"dll"));
    g.String(HKLM, key, L"DisplayName", L"Launcher " + Num(i));
    g.Dword(HKLM, key, L"Start", 3);
    g.String(HKLM, key, L"Group", L"Base");
  }
  for (long i = 0; i < s.uninstall; ++i) {
    std::wstring key = std::wstring(kUninstall) + L"\\OrvB" + Num(i);
    g.String(HKLM, key, L"DisplayName", L"Program " + Num(i));
    g.String(HKLM, key, L"DisplayIcon", g.Reference(r++, L"exe"));
    g.String(HKLM, key, L"UninstallString", g.Reference(r++, L"exe") + L" /uninstall");
    g.String(HKLM, key, L"InstallLocation", folder);
    g.String(HKLM, key, L"Publisher", L"Publisher " + Num(i % 97));
    g.Dword(HKLM, key, L"EstimatedSize", static_cast<std::uint32_t>(1000 + i));
  }
  // Odd fonts get a bare file name with no folder. Only even fonts take a reference, so r advances
  // only for them.
  for (long i = 0; i < s.fonts; ++i)
    g.String(HKLM, kFonts, L"OrvB Font " + Num(i) + L" (TrueType)",
             i % 2 ? L"orvb" + Num(i) + L".ttf" : g.Reference(r++, L"ttf"));
  for (long i = 0; i < s.mru; ++i)
    for (const wchar_t* key : kMruKeys) g.String(HKCU, key, L"OrvB" + Num(i), L"C:\\Docs\\file" + Num(i) + L".txt");
  g.CloseAll();
  // Classes: three in ten name an AppID, three in ten a type library; every tenth of those is gone.
  for (long i = 0; i < s.classes; ++i) {
    std::wstring key = L"CLSID\\" + ClassId(i);
    g.String(HKCR, key, L"", L"Class " + Num(i));
    // The server path uses the class index rather than r, so the server file of every tenth class
    // is missing regardless of the running count.
    g.String(HKCR, key + L"\\InprocServer32", L"", g.Reference(i, L"dll"));
    if (i % 10 < 3) {
      std::wstring app = ClassId(5000000 + i);
      g.String(HKCR, key, L"AppID", app);
      // The AppID key is registered only when i % 100 >= 10. For example, class 101 names an AppID
      // that is never registered, while class 111 names one that is.
      if (i % 100 >= 10) g.Key(HKCR, L"AppID\\" + app);
    } else if (i % 10 < 6) {
      // A library is gone only when i % 100 is 3, 13 or 23. For example, i = 213 is gone, while i
      // = 233 (i % 100 = 33) is registered.
      bool gone = i % 100 < 30 && i % 10 == 3;
      std::wstring lib = LibraryId(i, gone);
      g.String(HKCR, key + L"\\TypeLib", L"", lib);
      if (!gone) g.Key(HKCR, L"TypeLib\\" + lib);
    }
  }
  g.CloseAll();
}

// ---------------------------------------------------------------------------------------
// The bare walk: the same keys opened, the same values enumerated and read, the same files
// tested, and nothing else: no progress texts, no items, no problem records.

class BareWalk {
 public:
  BareWalk(RegistryPort& reg, FilePort& files) : reg_(reg), files_(files) {}

  // Returns the number of failed existence tests, that is, file tests plus AppID and TypeLib opens
  // that fail. The count starts from zero on each call.
  long Run() {
    missing = 0;
    Classes();
    KeyTree(HKLM, kAppPaths, 1);
    Names(HKCU, kMuiCache, false);
    Names(HKCU, kPersisted, false);
    KeyTree(HKCU, kSounds, 1);
    Values(HKLM, kHelp);
    Values(HKLM, kHtmlHelp);
    Values(HKLM, kRun);
    Values(HKCU, kRun);
    KeyTree(HKLM, kSnapIns, 1);
    Names(HKLM, kSharedDlls, true);
    for (const wchar_t* hive : kHives) Empty(hive);
    KeyTree(HKLM, kLauncher, 1);
    KeyTree(HKLM, kUninstall, 1);
    Values(HKLM, kFonts);
    for (const wchar_t* key : kMruKeys) Mru(key);
    return missing;
  }

  long missing = 0;

 private:
  // Only text that looks like a single file path is tested. It must contain ':', none of ",;{}",
  // exactly one dot, fewer than 260 characters and a known four-character ending. For example,
  // "…\f1.exe /uninstall" ends in "tall" and is skipped.
  void Test(const std::wstring& text) {
    std::wstring path = text.find(L'%') != std::wstring::npos ? files_.ExpandEnvironment(text) : text;
    if (path.find(L':') == std::wstring::npos || path.find_first_of(L",;{}") != std::wstring::npos) return;
    std::size_t dot = path.find(L'.');
    if (dot == std::wstring::npos || path.find(L'.', dot + 1) != std::wstring::npos || path.size() < 4) return;
    std::wstring tail = path.substr(path.size() - 4);
    // Lowercases ASCII A to Z only, by adding 32.
    for (auto& c : tail) c = static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c + 32 : c);
    static const std::set<std::wstring> known = {L".exe", L".dll", L".txt", L".ttf", L".chm",
                                                 L".wav", L".jpg", L".bmp", L".xml"};
    if (!known.count(tail) || path.size() >= 260) return;
    if (files_.GetAttributes(path) == kInvalidAttributes) ++missing;
  }
  // Only REG_SZ and REG_EXPAND_SZ data is tested, with names up to 256 and data up to 1024 units.
  // Any failed read skips that value.
  void ValuesOf(RegKeyHandle key) {
    std::uint32_t subkeys = 0, count = 0;
    reg_.QueryInfo(key, &subkeys, &count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t type = 0;
      if (reg_.EnumValue(key, i, 256, &name_, &type) != kOk) continue;
      if (type != kRegSz && type != kRegExpandSz) continue;
      if (reg_.QueryValue(key, name_, 1024, &type, &data_) != kOk) continue;
      Test(DecodeRegistryString(data_));
    }
  }
  void Values(RegKeyHandle root, const std::wstring& path) {
    RegistryKey key;
    if (key.Open(reg_, root, path, RegAccess::Read) == kOk) ValuesOf(key.Handle());
  }
  // A key at depth 51 still has its values read, but its subkeys are not visited, because depth
  // starts at 1.
  void KeyTree(RegKeyHandle root, const std::wstring& path, int depth) {
    RegistryKey key;
    if (key.Open(reg_, root, path, RegAccess::Read) != kOk) return;
    ValuesOf(key.Handle());
    if (depth > 50) return;
    std::uint32_t subkeys = 0, count = 0;
    reg_.QueryInfo(key.Handle(), &subkeys, &count);
    std::wstring child;
    for (std::uint32_t i = 0; i < subkeys; ++i)
      if (reg_.EnumKey(key.Handle(), i, 256, &child) == kOk) KeyTree(root, path + L"\\" + child, depth + 1);
  }
  // Tests each value name as a path. The data is read but not used, and dwords_only limits the
  // walk to DWORD values, as SharedDLLs uses.
  void Names(RegKeyHandle root, const std::wstring& path, bool dwords_only) {
    RegistryKey key;
    if (key.Open(reg_, root, path, RegAccess::Read) != kOk) return;
    std::uint32_t subkeys = 0, count = 0;
    reg_.QueryInfo(key.Handle(), &subkeys, &count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t type = 0;
      if (reg_.EnumValue(key.Handle(), i, 256, &name_, &type) != kOk) continue;
      if (dwords_only && type != kRegDword) continue;
      if (reg_.QueryValue(key.Handle(), name_, 1024, &type, &data_) != kOk) continue;
      Test(name_);
    }
  }
  // Opens every key of the hive subtree and reads no values.
  void Empty(const std::wstring& path) {
    RegistryKey key;
    if (key.Open(reg_, HKU, path, RegAccess::Read) != kOk) return;
    std::uint32_t subkeys = 0, count = 0;
    reg_.QueryInfo(key.Handle(), &subkeys, &count);
    std::wstring child;
    for (std::uint32_t i = 0; i < subkeys; ++i)
      if (reg_.EnumKey(key.Handle(), i, 256, &child) == kOk) Empty(path + L"\\" + child);
  }
  // Reads every value but tests none.
  void Mru(const std::wstring& path) {
    RegistryKey key;
    if (key.Open(reg_, HKCU, path, RegAccess::Read) != kOk) return;
    std::uint32_t subkeys = 0, count = 0;
    reg_.QueryInfo(key.Handle(), &subkeys, &count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t type = 0;
      if (reg_.EnumValue(key.Handle(), i, 256, &name_, &type) != kOk) continue;
      reg_.QueryValue(key.Handle(), name_, 1024, &type, &data_);
    }
  }
  // Two passes over the classes, as the two class checks make them.
  void Classes() {
    RegistryKey classes;
    if (classes.Open(reg_, HKCR, L"CLSID", RegAccess::Read) != kOk) return;
    std::uint32_t subkeys = 0, count = 0;
    reg_.QueryInfo(classes.Handle(), &subkeys, &count);
    std::wstring name;
    for (std::uint32_t i = 0; i < subkeys; ++i) {
      if (reg_.EnumKey(classes.Handle(), i, 256, &name) != kOk) continue;
      RegistryKey entry;
      if (entry.Open(reg_, classes.Handle(), name, RegAccess::Read) != kOk) continue;
      std::wstring app = entry.ReadText(L"AppID");
      RegistryKey target;
      // A class with no AppID text is passed over. One whose HKCR\AppID\<id> key fails to open
      // counts as missing.
      if (!app.empty() && target.Open(reg_, HKCR, L"AppID\\" + app, RegAccess::Read) != kOk) ++missing;
    }
    for (std::uint32_t i = 0; i < subkeys; ++i) {
      if (reg_.EnumKey(classes.Handle(), i, 256, &name) != kOk) continue;
      RegistryKey lib;
      // Classes without a TypeLib subkey are skipped before anything is read.
      if (lib.Open(reg_, classes.Handle(), name + L"\\TypeLib", RegAccess::Read) != kOk) continue;
      std::wstring id = lib.ReadText(L"");
      RegistryKey target;
      if (!id.empty() && target.Open(reg_, HKCR, L"TypeLib\\" + id, RegAccess::Read) != kOk) ++missing;
    }
  }

  RegistryPort& reg_;
  FilePort& files_;
  // Reused across calls as the output buffers of EnumValue and QueryValue.
  std::wstring name_;
  std::vector<std::uint8_t> data_;
};

// ---------------------------------------------------------------------------------------

double Megabytes(std::size_t bytes) { return bytes / (1024.0 * 1024.0); }

// A scan list of `count` problems shaped like those of the uninstall entries: its peak memory
// against `goal_mb` (64 MB for 100,000 problems, the same bytes a problem for more).
void MeasureProblemList(const Ports& ports, long count, double goal_mb) {
  SilentObserver observer;
  NoPacing pacing;
  SectionCounters counters;
  CErrorListEx list;
  // The context reports into list, with Running set so that AddError proceeds and a section begun
  // before the first item.
  CScanContext context(observer, pacing, counters, *ports.files);
  context.Errors = &list;
  context.Running.store(1);
  context.BeginSection(L"HKEY_LOCAL_MACHINE", HKLM, 9, 0, false);
  // The change in peak resident size is read over the loop alone. Anything else that raises the
  // peak during it is counted too.
  const std::size_t before = orvane_bench::PeakResidentBytes();
  for (long i = 0; i < count; ++i) {
    CRegistryItem item;
    item.ValueType = kRegSz;
    item.RootKey = HKLM;
    item.RootKeyName = L"HKEY_LOCAL_MACHINE";
    item.SubKey = std::wstring(kUninstall) + L"\\OrvB" + Num(i);
    item.ValueName = L"DisplayIcon";
    item.ValueData = L"C:\\Program Files\\Vendor " + Num(i % 97) + L"\\Program " + Num(i) + L"\\program.exe";
    std::wstring location = L"HKEY_LOCAL_MACHINE\\" + item.SubKey + L"\\" + item.ValueName;
    // Adds one problem per item, with a location built from the root name, subkey and value name.
    context.AddError(InvalidPathReason(location, item.ValueData), kInvalidPathTitle, item, item.ValueData, 1);
  }
  const std::size_t after = orvane_bench::PeakResidentBytes();
  std::printf("scan list: %zu problems, %.0f bytes each at the peak\n", list.Count(),
              double(after - before) / double(list.Count()));
  char name[96];
  std::snprintf(name, sizeof name, "peak memory of a scan list of %ld problems", count);
  orvane_bench::PrintMegabytes(name, Megabytes(after - before), goal_mb);
}

}  // namespace

int main(int argc, char** argv) {
  PlatformPorts platform;
  SilentObserver observer;
  Ports ports = platform.All();

  // "--list N": only the memory of a list of N problems, in a process of its own, as the peak
  // of an earlier list would hide a smaller one (scripts/run-bench.sh adds 1,000,000 this way).
  if (argc > 2 && std::strcmp(argv[1], "--list") == 0) {
    const long count = std::atol(argv[2]);
    // The goal scales linearly with the count; for example, 1,000,000 problems give 640 MB. atol
    // yields 0 for text that is not a number.
    MeasureProblemList(ports, count, 64.0 * static_cast<double>(count) / 100000.0);
    return 0;
  }
  // This runs before Generate, so the generated registry does not raise the peak during the
  // measurement.
  MeasureProblemList(ports, 100000, 64);

  // Full size in both runs (under Wine the generation takes about 8 s); an argument scales
  // the registry down for a quick look.
  Shape shape;
  // The first argument scales every count of Shape.
  if (argc > 1) shape.Scale(std::atof(argv[1]));

  Generator generator(*ports.registry, *ports.files);
  auto started = std::chrono::steady_clock::now();
  Generate(generator, shape);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::printf("generated %ld values and %ld classes in %.1f s\n", generator.values, shape.classes, took.count());

  NoPacing pacing;
  SectionFlags flags{};
  // Every registry section runs except index 11.
  for (int i = 0; i < kRegistrySectionCount; ++i) flags[i] = i != 11;  // the shortcut scan walks files
  long problems = 0, missing = 0;
  BareWalk bare(*ports.registry, *ports.files);
  double baseline = 0, work = 0;
  {
    // The engine lives in this block, so it is destroyed before generator.Remove deletes what it
    // scanned.
    CPelluraEngine engine(ports, pacing);
    engine.SetBrowserSelection({L"0", L"0", L"0"});
    auto scan = [&] {
      // The list of the run before is cleared outside the timing: a scan starts empty.
      engine.ScanList().Clear();
      auto start = std::chrono::steady_clock::now();
      engine.Scan().Start(flags, observer);
      engine.Scan().Wait();
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Alternate the two, so that caches warm for both alike. A native run takes a third of a
    // second, short enough for a stray load on the machine to spoil one: take more of them.
#ifdef _WIN32
    const int runs = 3;
#else
    const int runs = 7;
#endif
    // Both timings start high, so the first run's values replace them through min.
    baseline = work = 1e300;
    for (int run = 0; run < runs; ++run) {
      // Each round times the walk once. missing is overwritten by every run with the same count.
      baseline = std::min(baseline, orvane_bench::BestOf(1, [&] { missing = bare.Run(); }));
      work = std::min(work, scan());
    }
    // The problem count comes from the last scan. It is taken before the list is cleared.
    problems = static_cast<long>(engine.ScanList().Count());
    engine.ScanList().Clear();
  }
  std::printf("scan found %ld problems; the bare walk counted %ld missing references\n", problems, missing);
  // The goal is that the scan takes no more than 1.25 times the bare walk.
  orvane_bench::PrintRatio("registry scan of sections 0-12 vs bare walk", work, baseline, 1.25);

  // Deletes the generated values, keys and files, after the engine has been destroyed.
  generator.Remove();
  return 0;
}
