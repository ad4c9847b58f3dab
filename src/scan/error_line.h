#pragma once
// The one-line text form of a problem, used by the data files:
// "%d::%d::%s::%s::%s::%s::%s::%d::%s::ValueName=%s::ValueData=%s::;;\r\n".
#include <string>
#include <string_view>
#include <vector>

#include "scan/error.h"

namespace orvane {

extern const wchar_t kFieldDelimiter[];   // "::"
extern const wchar_t kRecordDelimiter[];  // ";;\r\n"

std::wstring ToLine(const CError& error);
// True when a record, its terminator included, reads back from a data file as one record: no
// field holds the terminator. The writers leave out records that do not, as the text after
// such a terminator would read as a record of its own (one the program never wrote).
bool IsSingleRecord(std::wstring_view record);
// Fills the record from a line (KeepEntry untouched). Returns false, with the fields up to
// the last complete one already set, when the line has fewer than 11 fields.
bool FromLine(CError& error, const std::wstring& line);
// A whole file's text split into lines (the text after the last ";;\r\n" is dropped).
std::vector<std::wstring> SplitRecords(const std::wstring& text);

}  // namespace orvane
