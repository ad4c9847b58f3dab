#pragma once
// What the user is told after the results window's Report button: where the report went and
// whether to open it now, or that no report could be made.
#include <string>

#include "engine/report.h"

namespace orvane {

extern const wchar_t kReportFailedText[];  // "The program could not generate a report at this time. Please retry."

struct ReportPrompt {
  std::wstring text;
  bool ask_to_open = false;  // a Yes/No question (Yes opens the report); else an OK message
};

ReportPrompt ReportPromptFor(const ScanReportResult& result);

}  // namespace orvane
