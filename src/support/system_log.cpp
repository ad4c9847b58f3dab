/*
 * Builds the log by walking a fixed table of four lists in order, adding each list's heading and
 * lines to both texts at once. Running processes appear as bare paths in the plain text and with
 * size and MD5 in the marked-up text; Run values appear as name and decoded data, and helper
 * objects as subkey names. A list whose key cannot be opened keeps its heading with no lines under
 * it.
 */
#include "support/system_log.h"

#include <vector>

#include "base/utf16.h"
#include "core/registry_key.h"
#include "base/text.h"

namespace orvane {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kHelperObjectsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr std::size_t kRunDataBytes = 1024;

// One list of the log: its two headings and where its lines come from.
enum class LogSource { Processes, RunValues, SubkeyNames };
struct LogList {
  const wchar_t* plain_heading;
  const wchar_t* marked_heading;
  LogSource source;
  // root and key are read only for the registry lists; the process entry leaves them 0 and
  // nullptr.
  RegKeyHandle root;
  const wchar_t* key;
};
constexpr LogList kLogLists[] = {
    {L"Running Processes\r\n", L"<b>Running Processes</b>\r\n", LogSource::Processes, 0, nullptr},
    {L"HKEY_LOCAL_MACHINE\r\n", L"<b>Startup registry items (LOCAL MACHINE)</b>\r\n", LogSource::RunValues,
     kHkeyLocalMachine, kRunKey},
    {L"HKEY_CURRENT_USER\r\n", L"<b>Startup registry items (CURRENT USER)</b>\r\n", LogSource::RunValues,
     kHkeyCurrentUser, kRunKey},
    {L"BHO Items\r\n", L"<b>BHO Items</b>\r\n", LogSource::SubkeyNames, kHkeyLocalMachine, kHelperObjectsKey},
};

void AddRunValues(RegistryPort& reg, RegKeyHandle root, SystemLog& log) {
  RegistryKey key;
  if (key.Open(reg, root, kRunKey, RegAccess::Read) != kOk) return;
  std::uint32_t subkeys = 0, values = 0;
  key.Counts(&subkeys, &values);
  for (std::uint32_t i = 0; i < values; ++i) {
    std::wstring name;
    std::uint32_t type = 0;
    if (key.ValueNameAt(i, &name, &type) != kOk) continue;
    std::vector<std::uint8_t> data;
    // Data is read up to kRunDataBytes and decoded as registry string text; a value that fails
    // either step is left out of both texts.
    if (key.ReadRaw(name, kRunDataBytes, &type, &data) != kOk) continue;
    const std::wstring line = L"[" + name + L"], " + DecodeRegistryString(data) + L"\r\n";
    // The first name.size()+2 characters are the bracketed name, so only the name is bolded; for
    // example the name "Tool" gives "<b>[Tool]</b>, data". The plain text gets "ValueName= "
    // before the same line.
    log.marked_up += L"<b>" + line.substr(0, name.size() + 2) + L"</b>" + line.substr(name.size() + 2);
    log.plain += L"ValueName= " + line;
  }
}

void AddSubkeyNames(RegistryPort& reg, RegKeyHandle root, const wchar_t* path, SystemLog& log) {
  RegistryKey key;
  if (key.Open(reg, root, path, RegAccess::Read) != kOk) return;
  std::uint32_t subkeys = 0, values = 0;
  key.Counts(&subkeys, &values);
  for (std::uint32_t i = 0; i < subkeys; ++i) {
    std::wstring name;
    if (key.SubkeyName(i, &name) != kOk) continue;
    log.plain += name + L"\r\n";
    log.marked_up += name + L"\r\n";
  }
}

}  // namespace

std::wstring MarkedUpProcessLine(FilePort& files, DigestPort& digests, const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  std::wstring digest_text;
  std::uint64_t size = 0;
  Md5Digest digest{};
  // The whole file is read in order to digest it. If reading fails, the line carries size 0 and an
  // empty digest; if only hashing fails, it carries the real size with an empty digest.
  if (files.ReadFile(path, &bytes) == kOk) {
    size = bytes.size();
    if (digests.Md5(bytes, &digest)) {
      static const wchar_t kHex[] = L"0123456789abcdef";
      for (std::uint8_t b : digest) {
        // The high nibble comes first, so the byte 0x3a gives "3a".
        digest_text += kHex[b >> 4];
        digest_text += kHex[b & 15];
      }
    }
  }
  return path + L", " + Decimal(static_cast<std::int64_t>(size)) + L", " + digest_text + L"\r\n";
}

SystemLog BuildSystemLog(const Ports& ports) {
  SystemLog log;
  for (const LogList& list : kLogLists) {
    log.plain += L"\r\n";
    log.plain += list.plain_heading;
    log.marked_up += L"\r\n";
    log.marked_up += list.marked_heading;
    switch (list.source) {
      case LogSource::Processes:
        for (const RunningProcess& p : ports.processes->Running()) {
          if (p.path.empty()) continue;  // no access: left out of both texts
          log.plain += p.path + L"\r\n";
          log.marked_up += MarkedUpProcessLine(*ports.files, *ports.digests, p.path);
        }
        break;
      case LogSource::RunValues:
        AddRunValues(*ports.registry, list.root, log);
        break;
      case LogSource::SubkeyNames:
        AddSubkeyNames(*ports.registry, list.root, list.key, log);
        break;
    }
  }
  return log;
}

}  // namespace orvane
