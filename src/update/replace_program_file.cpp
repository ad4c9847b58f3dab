#include "update/replace_program_file.h"

namespace orvane {

Status MoveAcrossVolumes(FilePort& files, const std::wstring& from, const std::wstring& to) {
  const Status moved = files.MoveFileTo(from, to);
  if (moved != kNotSameDevice) return moved;
  const Status copied = files.CopyFileTo(from, to, true);
  if (copied != kOk) {
    // A copy cut short leaves part of a file behind; a target that was there stays.
    if (copied != kFileExists && copied != kAlreadyExists) files.RemoveFile(to);
    return copied;
  }
  const Status flushed = files.FlushFile(to);
  if (flushed != kOk) {
    files.RemoveFile(to);
    return flushed;
  }
  files.RemoveFile(from);
  return kOk;
}

std::wstring NewProgramPath(const std::wstring& program_path) {
  const std::size_t slash = program_path.find_last_of(L'\\');
  if (slash == std::wstring::npos) return L"";
  return program_path.substr(0, slash + 1) + kInstalledProgramName + L".new";
}

bool ReplaceProgramFile(FilePort& files, const std::wstring& program_path, const std::wstring& downloaded_path) {
  const std::size_t slash = program_path.find_last_of(L'\\');
  if (slash == std::wstring::npos) return false;
  const std::wstring folder = program_path.substr(0, slash);
  const std::wstring backup = program_path + L".bak";
  files.RemoveFile(backup);  // the previous update's, once its program no longer ran
  if (MoveAcrossVolumes(files, program_path, backup) != kOk) return false;
  if (MoveAcrossVolumes(files, downloaded_path, folder + L"\\" + kInstalledProgramName) != kOk) {
    // The program must not go missing: the old file returns under its own name.
    MoveAcrossVolumes(files, backup, program_path);
    return false;
  }
  files.RemoveFile(backup);  // fails while the old program still runs; the next update removes it
  return true;
}

}  // namespace orvane
