#include "repair/repair_actions.h"

#include <algorithm>

#include "core/file_services.h"
#include "core/registry_key.h"
#include "base/text.h"
#include "base/utf16.h"
#include "repair/record_reader.h"
#include "repair/restore.h"
#include "scan/error_line.h"
#include "scan/sections.h"

namespace orvane {
namespace {

// Larger than any value a scan records, so a value that grew reads whole and fails to match.
constexpr std::size_t kValueReadLimit = 1 << 16;

bool Gone(Status s) { return s == kFileNotFound || s == kPathNotFound; }

std::wstring StatusText(Status s) {
  switch (s) {
    case kSharingViolation: return L"it is in use by another program";
    case kAccessDenied: return L"access is denied";
    case kDiskFull: return L"the disk is full";
    case kLinkRefused: return L"its path leads through a link, which may point anywhere on the computer";
    case kTooManyLinks: return L"the file has other names (hard links) that would change too";
    default: return L"error " + Decimal(s);
  }
}

bool IsPlainUnit(wchar_t c) {
  auto u = static_cast<std::uint32_t>(c);
  return u != 0 && (u < 0xD800 || (u > 0xDFFF && u <= 0xFFFF));
}

// True when registry string data holds exactly the text, followed by nothing but zeros (a
// terminator or padding). Text of plain characters is compared unit by unit in place.
bool StringDataIs(const std::vector<std::uint8_t>& data, const std::wstring& text) {
  const std::size_t n = text.size();
  bool plain = data.size() >= 2 * n && std::all_of(text.begin(), text.end(), IsPlainUnit);
  std::size_t i = 0;
  while (plain && i < n && (data[2 * i] | (static_cast<std::uint32_t>(data[2 * i + 1]) << 8)) == static_cast<std::uint32_t>(text[i])) ++i;
  if (plain && i == n) {
    // The text's units match, so the decoded text ends here exactly when all that follows is zero.
    return std::all_of(data.begin() + static_cast<std::ptrdiff_t>(2 * n), data.end(),
                       [](std::uint8_t b) { return b == 0; });
  }
  if (DecodeRegistryString(data) != text) return false;
  for (std::size_t k = EncodeUtf16le(text).size(); k < data.size(); ++k)
    if (data[k] != 0) return false;
  return true;
}

// True when a restore of the recorded item writes back exactly this type and data.
bool RestoresTo(const CRegistryItem& item, std::uint32_t type, const std::vector<std::uint8_t>& data) {
  if (static_cast<std::int32_t>(type) != item.ValueType) return false;
  if (type == kRegSz || type == kRegExpandSz) return StringDataIs(data, item.ValueData);
  std::uint32_t restored_type = 0;
  std::vector<std::uint8_t> restored;
  return RestoredValueBytes(item, &restored_type, &restored) && restored_type == type && data == restored;
}

RemovalPlan PlanValue(RegistryPort& reg, const CRegistryItem& item, OpenKeys* keys) {
  Status opened = kOk;
  RegKeyHandle handle = keys ? keys->Get(item.RootKey, item.SubKey, &opened) : 0;
  RegistryKey own;
  if (handle == 0 && !Gone(opened)) {
    opened = own.Open(reg, item.RootKey, item.SubKey, RegAccess::Read);
    handle = own.Handle();
  }
  if (Gone(opened)) return {Readiness::AlreadyGone, L""};
  if (opened != kOk) return {Readiness::Refuse, L"its key cannot be read: " + StatusText(opened)};
  std::uint32_t type = 0;
  std::vector<std::uint8_t> own_data;
  std::vector<std::uint8_t>& data = keys ? keys->ValueBuffer() : own_data;
  Status read = reg.QueryValue(handle, item.ValueName, kValueReadLimit, &type, &data);
  if (Gone(read)) return {Readiness::AlreadyGone, L""};
  if (read != kOk && read != kMoreData) return {Readiness::Refuse, L"it cannot be read: " + StatusText(read)};
  if (read == kMoreData || !RestoresTo(item, type, data))
    return {Readiness::Refuse, L"its backup could not bring back what it holds now"};
  return {Readiness::Remove, L""};
}

RemovalPlan PlanKey(RegistryPort& reg, const CRegistryItem& item, BackupKind kind) {
  RegistryKey key;
  Status opened = key.Open(reg, item.RootKey, item.SubKey, RegAccess::Read);
  if (Gone(opened)) return {Readiness::AlreadyGone, L""};
  if (opened != kOk) return {Readiness::Refuse, L"it cannot be read: " + StatusText(opened)};
  std::uint32_t subkeys = 0, values = 0;
  Status counted = key.Counts(&subkeys, &values);
  if (counted != kOk) return {Readiness::Refuse, L"it cannot be read: " + StatusText(counted)};
  if (subkeys > 0) return {Readiness::Refuse, L"the key has subkeys"};
  // A key record holds the location only; the values of a registry key would be lost.
  if (kind == BackupKind::Registry && values > 0) return {Readiness::Refuse, L"the key holds values"};
  return {Readiness::Remove, L""};
}

RemovalResult Outcome(Status s, const std::wstring& what) {
  if (s == kOk || Gone(s)) return {true, L""};
  return {false, what + L": " + StatusText(s)};
}

// Removes a file or an empty folder that may be read-only. The scan leaves the attribute as
// it found it, so the repair clears it here, just before the delete, and puts it back when
// the delete fails all the same. Both calls refuse links as every change does.
Status RemoveEvenReadOnly(FilePort& files, const std::wstring& path, bool folder) {
  auto remove = [&] { return folder ? files.RemoveFolder(path) : files.RemoveFile(path); };
  Status removed = remove();
  if (removed != kAccessDenied) return removed;
  const std::uint32_t attributes = files.GetAttributes(path);
  if (attributes == kInvalidAttributes || (attributes & kAttrReadOnly) == 0) return removed;
  if (files.SetAttributes(path, attributes & ~kAttrReadOnly) != kOk) return removed;
  removed = remove();
  if (removed != kOk) files.SetAttributes(path, attributes);
  return removed;
}

RemovalResult RemoveFileProblem(FilePort& files, const CError& p, const std::wstring& copy_path) {
  const std::wstring& path = p.FilePath;
  if (EndsWith(path, L"\\")) {
    // A folder item comes after everything that was inside it.
    Status s = RemoveEvenReadOnly(files, path.substr(0, path.size() - 1), /*folder=*/true);
    if (s == kDirectoryNotEmpty) return {false, L"the folder is not empty"};
    return Outcome(s, L"the folder cannot be removed");
  }
  if (copy_path.empty()) return Outcome(RemoveEvenReadOnly(files, path, false), L"the file cannot be deleted");
  // "Not found" from a move or copy may also mean that the backup folder is missing.
  auto source_left = [&files, &path] { return files.GetAttributes(path) != kInvalidAttributes; };
  Status moved = files.MoveFileTo(path, copy_path);
  if (Gone(moved) && source_left()) return {false, L"the backup folder is missing"};
  if (moved != kNotSameDevice) return Outcome(moved, L"the file cannot be moved to the backup");
  // Another volume: a copy, on the disk before the original goes.
  Status copied = files.CopyFileTo(path, copy_path, /*fail_if_exists=*/true);
  if (Gone(copied)) return source_left() ? RemovalResult{false, L"the backup folder is missing"} : RemovalResult{true, L""};
  if (copied != kOk) return Outcome(copied, L"the file cannot be copied to the backup");
  Status flushed = files.FlushFile(copy_path);
  if (flushed != kOk) {
    files.RemoveFile(copy_path);
    return Outcome(flushed, L"the backup copy cannot be written");
  }
  // The copy keeps the read-only attribute, so the restore brings it back.
  return Outcome(RemoveEvenReadOnly(files, path, false), L"the file cannot be deleted");
}

RemovalResult RemoveValue(RegistryPort& reg, const CRegistryItem& item, OpenKeys* keys) {
  Status views[2] = {kOk, kOk};
  RegAccess access[2] = {RegAccess::Write, RegAccess::Write64};
  for (int view = 0; view < 2; ++view) {
    RegistryKey key;
    RegKeyHandle opened = view == 0 && keys ? keys->Opened(item.RootKey, item.SubKey) : 0;
    Status s = opened ? kOk : key.Open(reg, item.RootKey, item.SubKey, access[view]);
    if (s == kOk) s = reg.DeleteValue(opened ? opened : key.Handle(), item.ValueName);
    if (s == kOk) return {true, L""};
    views[view] = s;
  }
  if (Gone(views[0]) && Gone(views[1])) return {true, L""};
  return Outcome(Gone(views[0]) ? views[1] : views[0], L"the value cannot be deleted");
}

}  // namespace

const OpenKeys::Entry* OpenKeys::Find(std::uint32_t root, const std::wstring& path, std::size_t hash) const {
  auto [first, end] = keys_.equal_range(hash);
  for (auto it = first; it != end; ++it)
    if (it->second.root == root && EqualsNoCase(it->second.path, path)) return &it->second;
  return nullptr;
}

RegKeyHandle OpenKeys::Get(std::uint32_t root, const std::wstring& path, Status* status) {
  const std::size_t hash = HashOf(root, path);
  const Entry* found = Find(root, path, hash);
  if (found == nullptr) {
    Entry& added = keys_.emplace(hash, Entry{root, path, RegistryKey(), kOk})->second;
    added.status = added.key.Open(*reg_, root, path, RegAccess::ReadWrite);
    found = &added;
  }
  *status = found->status;
  return found->key.Handle();
}

RegKeyHandle OpenKeys::Opened(std::uint32_t root, const std::wstring& path) const {
  const Entry* found = Find(root, path, HashOf(root, path));
  return found ? found->key.Handle() : 0;
}

RemovalPlan PlanRemoval(RegistryPort& reg, const CError& problem, BackupKind kind, OpenKeys* keys) {
  if (problem.KeepEntry) return {};
  switch (static_cast<ErrorType>(problem.ErrorType)) {
    case ErrorType::RegistryValue: return PlanValue(reg, problem.Item, keys);
    case ErrorType::RegistryKey: return PlanKey(reg, problem.Item, kind);
    case ErrorType::File:
    case ErrorType::RecycleBin: return {};
  }
  return {Readiness::Refuse, L"its kind of problem is unknown"};
}

bool RecordReadsBack(const CError& p, std::wstring_view record, const std::wstring& copy_path) {
  // A terminator inside a field would split the record in the index file.
  if (!IsSingleRecord(record)) return false;
  const std::wstring_view body = record.substr(0, record.size() - std::wstring_view(kRecordDelimiter).size());
  switch (static_cast<ErrorType>(p.ErrorType)) {
    case ErrorType::RegistryValue:
    case ErrorType::RegistryKey: return RegistryRecordIs(body, p.ErrorType, p.Item);
    case ErrorType::File:
    case ErrorType::RecycleBin: return FileRecordIs(body, p.ErrorType, p.FilePath, copy_path);
  }
  return false;
}

RemovalResult CarryOutRemoval(const Ports& ports, CRegistryItemListEx& repaired, const CError& p,
                              const std::wstring& copy_path, OpenKeys* keys) {
  switch (static_cast<ErrorType>(p.ErrorType)) {
    case ErrorType::File:
      return RemoveFileProblem(*ports.files, p, copy_path);
    case ErrorType::RegistryValue:
      if (p.KeepEntry) {
        repaired.push_back(p.Item);
        return {true, L""};
      }
      return RemoveValue(*ports.registry, p.Item, keys);
    case ErrorType::RegistryKey:
      if (p.KeepEntry) {
        repaired.push_back(p.Item);
        return {true, L""};
      }
      if (keys) keys->Clear();  // no handle stays open on a key that goes away
      return Outcome(ports.registry->DeleteKey(p.Item.RootKey, p.Item.SubKey), L"the key cannot be deleted");
    case ErrorType::RecycleBin:
      if (ports.shell && ports.shell->EmptyRecycleBin()) return {true, L""};
      return {false, L"the recycle bin could not be emptied"};
  }
  return {false, L"its kind of problem is unknown"};
}

}  // namespace orvane
