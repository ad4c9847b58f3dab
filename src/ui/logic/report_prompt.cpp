#include "ui/logic/report_prompt.h"

namespace orvane {

const wchar_t kReportFailedText[] = L"The program could not generate a report at this time. Please retry.";

ReportPrompt ReportPromptFor(const ScanReportResult& result) {
  if (!result.ok) return {result.reason.empty() ? kReportFailedText : kReportFailedText + (L"\n\n" + result.reason), false};
  // The message names the machine-wide folder, not the report's own folder under it.
  return {L"The scan report has been saved in your Program Data folder (" + result.common_folder +
              L"). Do you want to view the report on your browser now (html format)?",
          true};
}

}  // namespace orvane
