#pragma once
// Which program file a command line starts, decided before anything is started. A command
// whose path holds spaces without quotes ("C:\Program Files\Tool\uninst.exe /S") could
// otherwise start "C:\Program.exe"; here the longest part of the line before a space that
// names an existing file wins, and a line whose program is missing starts nothing.
#include <string>
#include <vector>

#include "platform/file_port.h"

namespace orvane {

struct CommandProgram {
  bool found = false;
  std::wstring application;   // full path of the program file (when found)
  std::wstring arguments;     // what follows the program on the line, leading blanks removed
  std::wstring command_line;  // the quoted program followed by the arguments (when found)
};

// Rules:
//  - a quoted program is the quoted text; an unquoted one is the longest part of the line
//    ending before a blank (or the whole line) that names an existing file; when some part
//    names a program file by its extension (".exe", ".com", ".bat", ".cmd"), only such
//    parts count, so a missing "C:\Program Files\Tool\uninst.exe" never falls back to
//    "C:\Program.exe";
//  - ".exe" is added to a candidate whose last name has no extension;
//  - a candidate that is a bare file name ("MsiExec.exe") is looked for in `search_folders`
//    in order (the system folder, then the Windows folder); any other candidate must be a
//    full path ("C:\..." or "\\server\..."): a relative one is never looked up, since it
//    would depend on the current folder.
CommandProgram FindCommandProgram(FilePort& files, const std::wstring& command_line,
                                  const std::vector<std::wstring>& search_folders);

}  // namespace orvane
