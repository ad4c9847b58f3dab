/*
 * Builds the report folder path from the shell's machine-wide application-data folder, dropping a
 * trailing backslash, and opens it through the shell.
 */
#include "core/report_folder.h"

namespace orvane {

std::wstring ReportFolder(ShellPort& shell) {
  std::wstring base = shell.SpecialFolder(kCsidlCommonAppData);
  if (base.empty()) return L"";
  if (base.back() == L'\\') base.pop_back();
  return base + L"\\Orvane";
}

void OpenReportFolder(ShellPort& shell) {
  const std::wstring folder = ReportFolder(shell);
  if (!folder.empty()) shell.OpenWithShell(folder);
}

}  // namespace orvane
