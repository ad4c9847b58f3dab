#pragma once
// Writing a backup set back: registry values and keys, and the files the repair took away.
// A set is deleted only once everything in it has been written back, so a backup that
// could not be read or restored in full is never lost.
#include <functional>
#include <string>
#include <vector>

#include "core/registry_item.h"
#include "platform/file_port.h"
#include "platform/registry_port.h"

namespace orvane {

struct RestoreOutcome {
  bool read = false;    // the index file could be read
  int restored = 0;     // records written back (or with nothing left to write back)
  int set_aside = 0;    // records that could not be read for sure: never acted upon
  int failed = 0;       // records whose value, key or file could not be written back
  bool torn = false;    // the file ends inside a record
  std::vector<std::wstring> refused;  // "path: reason" of each file not written back
  bool Complete() const { return read && set_aside == 0 && failed == 0 && !torn; }
};

// File records: re-creates the target's folders and puts the saved copy in place of what the
// target names now. A target that is now a link, a folder or a file with other names (hard
// links), or whose folder is now a link, is refused with its reason and nothing is written:
// the restore runs elevated, and such a swap would lead it to write elsewhere.
// `handled`, when given, runs after each record.
using RecordHandled = std::function<void()>;
RestoreOutcome RestoreFiles(FilePort& files, const std::wstring& index_path, const RecordHandled& handled = {});
// Registry records, in the default view: values come back with their recorded type, keys
// are re-created empty. A complete restore deletes the repair log, so that entries which
// were only recorded show up again in the next scan.
RestoreOutcome RestoreRegistry(FilePort& files, RegistryPort& reg, const std::wstring& index_path,
                               const RecordHandled& handled = {});
// Records in an index file (0 when it cannot be read), for the question before a restore.
int CountBackupRecords(FilePort& files, const std::wstring& index_path);

// The type and bytes a restore writes for a value record; false when its data text is not
// of its type's form.
bool RestoredValueBytes(const CRegistryItem& item, std::uint32_t* type, std::vector<std::uint8_t>* bytes);

// Removes the folder with everything in it; failures are ignored.
void DeleteFolderTree(FilePort& files, const std::wstring& folder);
// Removes the set's copy folder (the index path without ".dat") and its index file.
void DeleteBackupSet(FilePort& files, const std::wstring& index_path);

}  // namespace orvane
