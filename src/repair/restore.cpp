/*
 * Writes a backup set back from its index file. EachRecord reads the index, splits it into records
 * and passes each one to a lambda for its kind, which adds to a shared RestoreOutcome: restored or
 * failed, or set aside when it returns false. File records first re-create their target's folder
 * chain; RestoreFile then refuses targets that are now links, folders or hard-linked files before
 * copying the saved copy over them. Registry records either write a value through WriteValue or
 * create an empty key, and only a complete registry restore removes the repair log.
 */
#include "repair/restore.h"

#include "core/data_file.h"
#include "core/file_services.h"
#include "core/registry_key.h"
#include "core/registry_value_text.h"
#include "base/text.h"
#include "base/utf16.h"
#include "repair/record_reader.h"
#include "repair/repair_log.h"
#include "scan/error_line.h"

namespace orvane {
namespace {

// Reads the index file and hands each record to `restore`, which returns whether it could be
// read (false: set aside) and counts its own failures.
template <typename Restore>
RestoreOutcome EachRecord(FilePort& files, const std::wstring& index_path, const RecordHandled& handled,
                          Restore restore) {
  // Left with read false and every count zero when the index cannot be read, so Complete() is
  // false and the set is kept.
  RestoreOutcome outcome;
  std::wstring text;
  if (!ReadDataFile(files, index_path, &text)) return outcome;
  outcome.read = true;
  // SplitRecordsChecked reports through &outcome.torn whether the text ends inside a record.
  for (const std::wstring& record : SplitRecordsChecked(text, &outcome.torn)) {
    // False means the record could not be parsed; it is counted here and nothing is written for
    // it.
    if (!restore(record, &outcome)) ++outcome.set_aside;
    // Runs after every record, parsed or set aside, so progress reaches the full record count.
    if (handled) handled();
  }
  return outcome;
}

// Creates each missing folder above the last element of the path (split at "\", text after
// the last backslash dropped).
void CreateFolderChain(FilePort& files, const std::wstring& target) {
  std::wstring prefix;
  for (const std::wstring& element : SplitTerminated(target, L"\\")) {
    // Builds the path one element at a time: for C:\a\b\file.txt the prefixes are C:, C:\a and
    // C:\a\b. A CreateFolder failure is not checked here; it surfaces later as kPathNotFound from
    // the copy.
    prefix = prefix.empty() ? element : prefix + L"\\" + element;
    if (!PathExists(files, prefix)) files.CreateFolder(prefix);
  }
}

// Puts the copy back; returns why it was not, "" once it is.
std::wstring RestoreFile(FilePort& files, const FileRecord& record) {
  FileFacts now;
  // Only a target that exists now is inspected. A missing target is simply copied to.
  if (files.Inspect(record.target, &now) == kOk) {
    if (now.attributes & kAttrReparsePoint) return L"it is now a link, which may point anywhere on the computer";
    if (now.attributes & kAttrDirectory) return L"a folder now has its name";
    if (now.hard_links > 1) return L"it now has other names (hard links) that would change too";
  }
  // With fail_if_exists false, a plain file with the target's name is overwritten. Each failure
  // status becomes the reason shown to the user.
  switch (files.CopyFileTo(record.copy, record.target, /*fail_if_exists=*/false)) {
    case kOk: return L"";
    case kLinkRefused: return L"a folder on its path is now a link, which may point anywhere on the computer";
    case kPathNotFound: return L"its folder could not be made again";
    case kAccessDenied: return L"access is denied";
    case kSharingViolation: return L"it is in use by another program";
    case kDiskFull: return L"the disk is full";
    default: return L"it could not be written";
  }
}

// Converts the recorded text to type and bytes first, so malformed data returns kInvalidParameter
// before any key is opened or created.
Status WriteValue(RegistryPort& reg, const CRegistryItem& item) {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> bytes;
  if (!RestoredValueBytes(item, &type, &bytes)) return kInvalidParameter;
  RegistryKey key;
  Status opened = key.Open(reg, item.RootKey, item.SubKey, RegAccess::Write);
  // A key that cannot be opened for writing is created, so a value whose key is gone comes back
  // together with its key.
  if (opened != kOk) opened = key.Create(reg, item.RootKey, item.SubKey);
  if (opened != kOk) return opened;
  return reg.SetValue(key.Handle(), item.ValueName, type, bytes);
}

}  // namespace

bool RestoredValueBytes(const CRegistryItem& item, std::uint32_t* type, std::vector<std::uint8_t>* bytes) {
  return ValueBytesOfText(item.ValueType, item.ValueData, type, bytes);
}

int CountBackupRecords(FilePort& files, const std::wstring& index_path) {
  std::wstring text;
  if (!ReadDataFile(files, index_path, &text)) return 0;
  int count = 0;
  // Counts delimiter occurrences in the raw text, not parsed records.
  for (std::size_t at = text.find(kRecordDelimiter); at != std::wstring::npos;
       at = text.find(kRecordDelimiter, at + 1))
    ++count;
  return count;
}

RestoreOutcome RestoreFiles(FilePort& files, const std::wstring& index_path, const RecordHandled& handled) {
  return EachRecord(files, index_path, handled, [&files](const std::wstring& text, RestoreOutcome* outcome) {
    FileRecord record;
    if (!ReadFileRecord(text, &record)) return false;
    // Runs before the copy check, so a record whose copy is gone still gets its folders back.
    CreateFolderChain(files, record.target);  // a folder item comes back as its folder
    // A copy that is not there belongs to a file the repair did not take away.
    if (record.copy.empty() || files.GetAttributes(record.copy) == kInvalidAttributes) {
      // Counted as restored, so such a record does not keep the set from being complete.
      ++outcome->restored;
      return true;
    }
    const std::wstring why = RestoreFile(files, record);
    if (why.empty()) {
      ++outcome->restored;
    } else {
      ++outcome->failed;
      outcome->refused.push_back(record.target + L": " + why);
    }
    return true;
  });
}

RestoreOutcome RestoreRegistry(FilePort& files, RegistryPort& reg, const std::wstring& index_path,
                               const RecordHandled& handled) {
  RestoreOutcome outcome = EachRecord(files, index_path, handled, [&reg](const std::wstring& text, RestoreOutcome* outcome) {
    RegistryRecord record;
    if (!ReadRegistryRecord(text, &record)) return false;
    Status written = kOk;
    // Kind 1 writes a value; every other kind only re-creates the key.
    if (record.kind == 1) {
      written = WriteValue(reg, record.item);
    } else {
      RegKeyHandle key = 0;
      written = reg.CreateKey(record.item.RootKey, record.item.SubKey, &key);
      // The handle only confirms that the key exists, so it is closed at once.
      if (written == kOk) reg.CloseKey(key);
    }
    if (written == kOk) ++outcome->restored;
    else ++outcome->failed;
    return true;
  });
  if (outcome.Complete()) {
    std::wstring log = RepairLogPath(files);
    if (files.GetAttributes(log) != kInvalidAttributes) files.RemoveFile(log);
  }
  return outcome;
}

void DeleteFolderTree(FilePort& files, const std::wstring& folder) {
  const std::wstring base = AddTrailingBackslash(folder);
  std::vector<FindEntry> entries;
  // Entries are gathered before anything is deleted, so the search never runs over a folder that
  // is being changed.
  files.Find(base + L"*.*", [&entries](const FindEntry& e) {
    if (e.name != L"." && e.name != L"..") entries.push_back(e);
    return true;
  });
  for (const FindEntry& e : entries) {
    std::wstring path = base + e.name;
    if (e.attributes & kAttrReparsePoint) continue;  // never entered, and refused by every change
    if (e.IsFolder()) {
      DeleteFolderTree(files, path);
      // Children go first, so the folder is empty when it is removed.
      files.RemoveFolder(path);
    } else if (files.RemoveFile(path) != kOk && (e.attributes & kAttrReadOnly)) {
      // Copies keep the attributes of the files they were taken from.
      files.SetAttributes(path, e.attributes & ~kAttrReadOnly);
      // Retried once after read-only is cleared; a second failure is ignored.
      files.RemoveFile(path);
    }
  }
  // base ends in a backslash, so one character is cut to name the folder itself.
  files.RemoveFolder(base.substr(0, base.size() - 1));
}

void DeleteBackupSet(FilePort& files, const std::wstring& index_path) {
  // Four characters are cut for the ".dat" ending, so C:\b\set1.dat gives the copy folder
  // C:\b\set1\.
  if (index_path.size() < 4) return;
  DeleteFolderTree(files, index_path.substr(0, index_path.size() - 4) + L"\\");
  files.RemoveFile(index_path);
}

}  // namespace orvane
