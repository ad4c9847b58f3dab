#pragma once
// The folder of the saved HTML scan reports: "Orvane" under the machine-wide application data.
#include <string>

#include "platform/shell_port.h"

namespace orvane {

// "" when the machine-wide application-data folder cannot be determined.
std::wstring ReportFolder(ShellPort& shell);

// Opens the report folder in the shell; nothing happens when it cannot be determined, and
// whether the shell could open it is not reported.
void OpenReportFolder(ShellPort& shell);

}  // namespace orvane
