#pragma once
// What the repair does to one problem, in two halves: before its backup record is written,
// a check that the record will bring back what the removal takes away; after the record is
// on the disk, the removal itself. Removals report their outcome instead of ignoring it.
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/registry_item.h"
#include "core/registry_key.h"
#include "base/text.h"
#include "platform/ports.h"
#include "repair/backup_store.h"
#include "scan/error.h"

namespace orvane {

enum class Readiness {
  Remove,       // the record holds what is there: write it, then remove
  AlreadyGone,  // nothing left to remove and nothing to back up
  Refuse,       // the backup could not bring it back: leave it alone
};

struct RemovalPlan {
  Readiness readiness = Readiness::Remove;
  std::wstring why;  // for Refuse
};

// Keys opened for reading and writing while a batch is handled, so that the check of a value
// and its removal share one handle.
class OpenKeys {
 public:
  explicit OpenKeys(RegistryPort& reg) : reg_(&reg) {}
  // Opens the key on first use; 0 (and why, in status) when it cannot be opened so.
  RegKeyHandle Get(std::uint32_t root, const std::wstring& path, Status* status);
  // 0 when the key has not been opened (or could not be).
  RegKeyHandle Opened(std::uint32_t root, const std::wstring& path) const;
  void Clear() { keys_.clear(); }
  // Where the checks read value data into, so that its room is reused from value to value.
  std::vector<std::uint8_t>& ValueBuffer() { return value_buffer_; }

 private:
  struct Entry {
    std::uint32_t root = 0;
    std::wstring path;
    RegistryKey key;
    Status status = kOk;
  };
  const Entry* Find(std::uint32_t root, const std::wstring& path, std::size_t hash) const;
  static std::size_t HashOf(std::uint32_t root, const std::wstring& path) { return HashNoCase(path) ^ root; }

  RegistryPort* reg_;
  // By root and path, ignoring case in the path as the registry does; found without copies.
  std::unordered_multimap<std::size_t, Entry> keys_;
  std::vector<std::uint8_t> value_buffer_;
};

// Checks a registry problem against the registry as it is now. A value is removed only when
// it still holds the type and data recorded for it, in a form the record can write back; a
// key only when it has no subkeys (and, for the registry kind, no values, which its record
// cannot hold). Problems that are only recorded (KeepEntry) and other kinds are always Remove.
RemovalPlan PlanRemoval(RegistryPort& reg, const CError& problem, BackupKind kind, OpenKeys* keys = nullptr);

// True when the record reads back from the index file as one record, to exactly the
// problem's location and data (and copy path), so that a restore puts back what the removal
// takes away.
bool RecordReadsBack(const CError& problem, std::wstring_view record, const std::wstring& copy_path);

struct RemovalResult {
  bool done = false;
  std::wstring why;  // when not done
};

// Carries out the problem's action; the backup record has been written and flushed.
//   file:       moved to copy_path when it has one, otherwise deleted; a folder item (path
//               ending in "\") is removed when empty
//   value/key:  deleted (value: default view, then the 64-bit view), or only recorded in
//               `repaired` when KeepEntry is set
//   recycle bin: emptied
RemovalResult CarryOutRemoval(const Ports& ports, CRegistryItemListEx& repaired, const CError& problem,
                              const std::wstring& copy_path, OpenKeys* keys = nullptr);

}  // namespace orvane
