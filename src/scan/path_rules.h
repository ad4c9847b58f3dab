#pragma once
// The rules that decide whether a registry text is a single file reference worth testing,
// and whether the file it names is there.
#include <string>

#include "platform/file_port.h"

namespace orvane {

// The file types whose existence is tested, compared with the last four characters.
extern const wchar_t* const kKnownFileTypes[9];

// True when the text names an environment variable ("%NAME%"); other texts expand to
// themselves.
bool NeedsExpansion(const std::wstring& text);
// Lower-cases a copy, writes "\systemroot" as "%systemroot%", expands it and looks for a ":"
// anywhere: bare file names, words and numbers have none.
bool HasDriveColon(FilePort& files, const std::wstring& text);
// No list separators or braces, and exactly one dot.
bool IsSinglePlainPath(const std::wstring& text);
// Installer and rundll32 command lines are never reported (exact case).
bool IsExemptProgram(const std::wstring& text);
// The last four characters (the whole text if shorter), lower-cased, begin with a known type.
bool HasKnownFileType(const std::wstring& text);
// Where a path really lies: "\SystemRoot\..." below the Windows folder, "\??\X:\..." at
// "X:\...". Any other text is its own location.
std::wstring ExistenceTestPath(FilePort& files, const std::wstring& path);
// True for texts of unknown type (not tested); otherwise true only when the attributes of
// the location the path names can be read. 260 characters or more count as not found.
bool FileReferenceIsValid(FilePort& files, const std::wstring& path);

}  // namespace orvane
