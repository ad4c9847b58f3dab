/*
 * Builds invalid-path problems for registry values. CheckValuePath reports a text only after it
 * passes the path rules and its file fails the test, while ReportMruValue reports every text that
 * is not exempt. Both add a RegistryValue problem whose file path is the text as read.
 */
#include "scan/file_reference_check.h"

#include "core/file_services.h"
#include "scan/error.h"
#include "scan/path_rules.h"

namespace orvane {

const wchar_t kInvalidPathTitle[] = L"The file is missing or invalid.";

std::wstring InvalidPathReason(const std::wstring& location, const std::wstring& value_text) {
  return L"The value in " + location + L"  contains an invalid path " + value_text;
}

std::wstring LocationOf(const CRegistryItem& item) {
  // With root name HKEY_CURRENT_USER, key Software\App and value Path, this gives
  // HKEY_CURRENT_USER\Software\App\Path.
  return item.RootKeyName + L"\\" + item.SubKey + L"\\" + item.ValueName;
}

namespace {

void AddInvalidPath(CScanContext& context, const CRegistryItem& item, const std::wstring& value_text) {
  context.AddError(InvalidPathReason(LocationOf(item), value_text), kInvalidPathTitle, item, value_text,
                   static_cast<std::int32_t>(ErrorType::RegistryValue));
}

}  // namespace

void CheckValuePath(CScanContext& context, FilePort& files, const CRegistryItem& item,
                    const std::wstring& value_text) {
  std::wstring expanded;
  // expanded is filled only when the text needs expansion, and path then refers to it. That
  // reference stays valid to the end of the function.
  const std::wstring& path = NeedsExpansion(value_text) ? (expanded = ExpandPath(files, value_text)) : value_text;
  if (!HasDriveColon(files, path)) return;
  if (!IsSinglePlainPath(path)) return;
  if (IsExemptProgram(path)) return;
  if (FileReferenceIsValid(files, path)) return;
  AddInvalidPath(context, item, value_text);
}

void ReportMruValue(CScanContext& context, FilePort& files, const CRegistryItem& item,
                    const std::wstring& value_text) {
  if (IsExemptProgram(NeedsExpansion(value_text) ? ExpandPath(files, value_text) : value_text)) return;
  AddInvalidPath(context, item, value_text);
}

}  // namespace orvane
