#pragma once
// Problems of the browser sections name a trace: a web address, a formatted database row, or,
// for the cache and the older cookie layouts, a file. The section's cleaner removes all traces
// of its kind at once; only a trace that is a file has an action of its own.
#include <string>
#include <string_view>

#include "scan/error.h"

namespace orvane {

// True for a full path of a file: "X:\..." or "\\server\share\...", with no character that
// no file name may hold. Addresses and rows are not.
bool NamesAFile(std::wstring_view text);

// A problem of sections 17 to 21 that names a trace rather than a registry entry.
bool IsBrowserTrace(const CError& problem);

// The backup record of a trace whose text a record cannot carry exactly (it holds "::" or
// ";;"): the text with those runs broken by percent escapes (":" as "%3A", ";" as "%3B"), and
// a reason that says so. A reader takes it as a well-formed file record.
void AppendTraceNoteRecord(const CError& problem, std::wstring& out);

}  // namespace orvane
