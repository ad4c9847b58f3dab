#pragma once
// Reader of regedit's text export formats ("Windows Registry Editor Version 5.00" and
// "REGEDIT4"), so one fixture file can seed the in-memory registry and the real one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry_port.h"

namespace orvane {

struct RegFileValue {
  std::wstring name;  // "" for the default value ("@")
  bool remove = false;
  std::uint32_t type = 1;
  std::vector<std::uint8_t> data;  // exactly as the registry holds it (strings in UTF-16LE)
};

struct RegFileKey {
  RegKeyHandle root = 0;
  std::wstring path;  // below the root, no leading backslash
  bool remove = false;
  std::vector<RegFileValue> values;
};

struct RegFile {
  std::vector<RegFileKey> keys;
};

// Parses the file's bytes (UTF-16LE with byte-order mark, or UTF-8/ANSI). On failure
// returns false with a message naming the line.
bool ParseRegFile(const std::vector<std::uint8_t>& bytes, RegFile* out, std::wstring* error);

// Applies a parsed file through any registry port: keys are created, values set, removals done
// (a removed key takes its whole tree with it).
void ApplyRegFile(RegistryPort& reg, const RegFile& file);
// Removes a key and everything below it.
void DeleteKeyTree(RegistryPort& reg, RegKeyHandle root, const std::wstring& path);

}  // namespace orvane
