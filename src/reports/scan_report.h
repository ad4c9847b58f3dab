#pragma once
// The HTML scan report: the scan list as a page of one small table per problem, written as
// UTF-8 into the "Orvane" folder of the machine-wide application-data folder.
//
// Every text the page shows that comes from the machine (registry names and data, paths,
// reasons, the version texts) is escaped for HTML, and each placeholder of the page's
// pattern is filled once: a value that holds "<", "&" or the name of another placeholder
// ("#file-path#") is shown as it is.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/calendar.h"
#include "platform/ports.h"
#include "scan/error_list.h"

namespace orvane {

// Printed in the page's header.
extern const wchar_t kReportWebAddress[];
extern const wchar_t kReportEmail[];

// The text with &, <, >, " and ' written as character references.
std::wstring EscapeHtml(std::wstring_view text);

// What the header shows besides the problems.
struct ReportHeader {
  std::wstring version;       // the product version, dots kept
  std::wstring release_date;  // the release date text of the version resource
  LocalDateTime when;         // the time the report is made, local
};

// The whole page as UTF-8: header, one block per problem in list order, footer.
std::string ScanReportPage(const CErrorListEx& list, const ReportHeader& header);

// "orvn_305_20130521_143207" for version 3.0.5 at 2013-05-21 14:32:07, without ".html".
std::wstring ReportFileStem(const std::wstring& version, const LocalDateTime& when);

// Writes the page to a file, created or truncated; false when it cannot be written.
bool WriteReportFile(FilePort& files, const std::wstring& path, const CErrorListEx& list, const ReportHeader& header);

struct ScanReportResult {
  bool ok = false;
  std::wstring common_folder;  // the machine-wide application-data folder (the message names it)
  std::wstring path;           // the report file
  std::wstring reason;         // why it failed, when that is known
};

// Writes the report of the list into "<common application data>\Orvane", creating that
// folder when it is missing (Administrators and SYSTEM may change it, Users may read it). A
// folder of that name that is a link or that someone other than an administrator made is
// not used: whoever made it could read or redirect what the elevated program writes there. A report never replaces another: a name already taken (two
// reports in one second) gets "_2", "_3", ... before ".html". Fails when the common folder
// is unknown or the file cannot be written; a partly written file may then remain.
ScanReportResult WriteScanReport(const Ports& ports, const CErrorListEx& list, const std::wstring& version,
                                 const std::wstring& release_date);

}  // namespace orvane
