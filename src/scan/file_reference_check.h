#pragma once
// Turns a registry text that names a missing file into a problem.
#include <string>

#include "core/registry_item.h"
#include "platform/file_port.h"
#include "scan/scan_context.h"

namespace orvane {

extern const wchar_t kInvalidPathTitle[];  // "The file is missing or invalid."

// "The value in <location>  contains an invalid path <text>" (two blanks, as the user knows it).
std::wstring InvalidPathReason(const std::wstring& location, const std::wstring& value_text);
// Where a value is: "<root name>\<key path>\<value name>" of the item.
std::wstring LocationOf(const CRegistryItem& item);

// Adds at most one problem: when the expanded text is a single plain path with a drive, is
// not an installer or rundll32 line, has a tested file type and that file is missing. The
// problem carries the text as read and the item's location. The text has been read already:
// what is left is text work and an attribute query, which reports a missing file by its result.
void CheckValuePath(CScanContext& context, FilePort& files, const CRegistryItem& item,
                    const std::wstring& value_text);

// Most-recently-used entries: every entry that is not an installer or rundll32 line is
// reported, without an existence test.
void ReportMruValue(CScanContext& context, FilePort& files, const CRegistryItem& item,
                    const std::wstring& value_text);

}  // namespace orvane
