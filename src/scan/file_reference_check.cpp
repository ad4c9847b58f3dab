#include "scan/file_reference_check.h"

#include "core/file_services.h"
#include "scan/error.h"
#include "scan/path_rules.h"

namespace orvane {

const wchar_t kInvalidPathTitle[] = L"The file is missing or invalid.";

std::wstring InvalidPathReason(const std::wstring& location, const std::wstring& value_text) {
  return L"The value in " + location + L"  contains an invalid path " + value_text;
}

namespace {

void AddInvalidPath(CScanContext& context, const CRegistryItem& item, const std::wstring& location,
                    const std::wstring& value_text) {
  context.AddError(InvalidPathReason(location, value_text), kInvalidPathTitle, item, value_text,
                   static_cast<std::int32_t>(ErrorType::RegistryValue));
}

}  // namespace

void CheckValuePath(CScanContext& context, FilePort& files, const CRegistryItem& item,
                    const std::wstring& location, const std::wstring& value_text) {
  try {
    const std::wstring path = ExpandPath(files, value_text);
    if (!HasDriveColon(files, path)) return;
    if (!IsSinglePlainPath(path)) return;
    if (IsExemptProgram(path)) return;
    if (FileReferenceIsValid(files, path)) return;
    AddInvalidPath(context, item, location, value_text);
  } catch (const std::exception&) {
    // One unreadable value must not end the scan of the others.
  }
}

void ReportMruValue(CScanContext& context, FilePort& files, const CRegistryItem& item,
                    const std::wstring& location, const std::wstring& value_text) {
  if (IsExemptProgram(ExpandPath(files, value_text))) return;
  AddInvalidPath(context, item, location, value_text);
}

}  // namespace orvane
