#pragma once
// What the backup store holds, read the way a restore reads it, to check that nothing a
// repair removed is without the record (and copy) that brings it back.
#include <map>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/registry_key.h"
#include "repair/backup_set_list.h"
#include "repair/record_reader.h"
#include "base/utf16.h"
#include "scan/error.h"
#include "scan/error_line.h"
#include "support/test_env.h"

namespace orvane_test {

struct CrashItems {
  orvane::RegKeyHandle root = orvane::kHkeyCurrentUser;
  std::wstring key;                                    // holds the values and the empty keys
  std::vector<std::pair<std::wstring, std::wstring>> values;  // name, REG_SZ text
  std::vector<std::wstring> keys;                      // empty keys below `key`
  std::vector<std::pair<std::wstring, std::string>> files;    // path, content
};

// Creates the items (values as REG_SZ, empty keys, files) and returns the problems a scan
// would report for them: values of section 4, keys of section 7, files of sections 11, 13, 15.
inline std::vector<orvane::CError> SeedCrashItems(orvane::RegistryPort& reg, TestEnv& env, const CrashItems& items) {
  std::vector<orvane::CError> problems;
  orvane::RegistryKey key;
  key.Create(reg, items.root, items.key);
  const std::wstring root_name = orvane::RootKeyName(static_cast<std::uint32_t>(items.root));
  for (const auto& [name, data] : items.values) {
    reg.SetValue(key.Handle(), name, orvane::kRegSz, orvane::EncodeUtf16le(data, true));
    orvane::CError e;
    e.ErrorType = 1;
    e.Section = 4;
    e.FilePath = data;
    e.Item = {1, static_cast<std::uint32_t>(items.root), root_name, items.key, name, data, 0};
    problems.push_back(e);
  }
  for (const std::wstring& sub : items.keys) {
    orvane::RegistryKey empty;
    empty.Create(reg, items.root, sub);
    orvane::CError e;
    e.ErrorType = 2;
    e.Section = 7;
    e.Item = {0, static_cast<std::uint32_t>(items.root), root_name, sub, L"", L"", 0};
    problems.push_back(e);
  }
  int n = 0;
  for (const auto& [path, content] : items.files) {
    env.MakeFile(path, content);
    orvane::CError e;
    e.ErrorType = 0;
    e.Section = n % 3 == 0 ? 11 : (n % 3 == 1 ? 13 : 15);
    e.FilePath = path;
    problems.push_back(e);
    ++n;
  }
  return problems;
}

struct BackupAudit {
  std::map<std::wstring, orvane::RegistryRecord> values;  // by value name
  std::map<std::wstring, bool> keys;
  std::map<std::wstring, std::wstring> copies;  // target -> copy

  static BackupAudit Read(orvane::FilePort& files) {
    BackupAudit b;
    for (const std::wstring& index : orvane::FindBackupSetPaths(files)) {
      std::wstring text;
      if (!orvane::ReadDataFile(files, index, &text)) continue;
      for (const std::wstring& record : orvane::SplitRecords(text)) {
        orvane::RegistryRecord r;
        orvane::FileRecord f;
        if (orvane::ReadRegistryRecord(record, &r)) {
          if (r.kind == 1) b.values[r.item.ValueName] = r;
          else b.keys[r.item.SubKey] = true;
        } else if (orvane::ReadFileRecord(record, &f)) {
          b.copies[f.target] = f.copy;
        }
      }
    }
    return b;
  }

  struct Count {
    int checked = 0;
    int removed = 0;
    int lost = 0;  // gone without a backup that brings it back, or damaged
  };

  Count Check(orvane::RegistryPort& reg, orvane::FilePort& files, const CrashItems& items) const {
    Count c;
    orvane::RegistryKey key;
    key.Open(reg, items.root, items.key, orvane::RegAccess::Read);
    for (const auto& [name, data] : items.values) {
      ++c.checked;
      std::uint32_t type = 0;
      std::vector<std::uint8_t> bytes;
      if (key.IsOpen() && key.ReadRaw(name, 4096, &type, &bytes) == orvane::kOk) continue;
      ++c.removed;
      auto it = values.find(name);
      if (it == values.end() || it->second.item.ValueData != data || it->second.item.ValueType != 1) ++c.lost;
    }
    for (const std::wstring& sub : items.keys) {
      ++c.checked;
      orvane::RegistryKey k;
      if (k.Open(reg, items.root, sub, orvane::RegAccess::Read) == orvane::kOk) continue;
      ++c.removed;
      if (!keys.count(sub)) ++c.lost;
    }
    for (const auto& [path, content] : items.files) {
      ++c.checked;
      std::vector<std::uint8_t> bytes;
      if (files.ReadFile(path, &bytes) == orvane::kOk) {
        if (std::string(bytes.begin(), bytes.end()) != content) ++c.lost;
        continue;
      }
      ++c.removed;
      auto it = copies.find(path);
      if (it == copies.end() || files.ReadFile(it->second, &bytes) != orvane::kOk ||
          std::string(bytes.begin(), bytes.end()) != content)
        ++c.lost;
    }
    return c;
  }
};

}  // namespace orvane_test
