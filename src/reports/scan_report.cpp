/*
 * Builds the HTML scan report as UTF-8 and writes it to disk. Two PagePattern objects, built on
 * first use, cut the header and the per-problem block into literal runs and placeholder slots.
 * BuildPage fills the header and then one block per problem, escaping every value. It hands the
 * gathered bytes to a flush callback each time they pass one megabyte, and once more at the end.
 * ScanReportPage keeps the whole page in one string, while WriteReportFile writes each flush to
 * the file. WriteScanReport checks the folder, picks an unused file name and turns write or memory
 * failures into a reason.
 */
#include "reports/scan_report.h"

#include <functional>
#include <new>
#include <initializer_list>
#include <vector>

#include "base/text.h"
#include "base/utf16.h"
#include "scan/sections.h"

namespace orvane {

const wchar_t kReportWebAddress[] = L"https://www.orvane.example";
const wchar_t kReportEmail[] = L"support@orvane.example";

namespace {

// The page's pieces, exactly as browsers of the time were given them; #name# marks where a
// value goes.
const wchar_t* const kHeaderPieces[] = {
    L" \t<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Transitional//EN' '",
    L"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd",
    L"'> \t<html xmlns='",
    L"http://www.w3.org/1999/xhtml",
    L"'> \t<head> \t<meta http-equiv='Content-Type' content='text/html; charset=utf-8' /> \t<title>",
    L"ORVN Scan Report",
    L"</title> \t</head> \t<body>     <table width='70%' align='center' cellpadding='3' border='0'>",
    L"       <tr>         <th colspan='2'><h2>",
    L"ORVANE | Registry Cleaner",
    L"</h2></th>       </tr>",
    L" \t  <tr>         <th colspan='2'><h2>Scan Result</h2></th>       </tr>",
    L"       <tr>       </tr>",
    L"       <tr>         <td width='25%' bordercolor='#000000'><strong>Version:</strong></td> \t\t<td "
    L"width='75%'>#version#</td>      </tr>",
    L"       <tr>         <td width='25%' bordercolor='#000000'><strong>Release Date:</strong></td> \t\t<td "
    L"width='75%'>#release-date#</td>      </tr>",
    L"       <tr>         <td width='25%' bordercolor='#000000'><strong>Web:</strong></td> \t\t<td width='75%'>",
    kReportWebAddress,
    L"</td>      </tr>",
    L"       <tr>         <td width='25%' bordercolor='#000000'><strong>email:</strong></td> \t\t<td width='75%'>",
    kReportEmail,
    L"</td>      </tr>",
    L"       <tr>         <td width='25%' bordercolor='#000000'><strong>Scan date:</strong></td> \t\t<td "
    L"width='75%'>#scan-date#</td>      </tr>",
    L"       <tr>         <td><strong>Total problems found:</strong></td> \t\t<td>#total-problems#</td>       </tr>",
    L" \t</table>",
    L"     <hr />     <table width='70%' align='center' cellpadding='3' >",
    L"       <tr>         <td width='25%'> \t\t\t<strong>Problems affecting this computer.</strong>             "
    L"<br />         </td>         <td width='75%'></td>       </tr>",
    L" \t</table>",
    L"     <hr />",
};

// One table per problem. Its eight placeholders are filled in the order BlockPattern lists them,
// and BuildPage's values array follows that order.
const wchar_t* const kBlockPieces[] = {
    L"     <table width='70%' align='center' cellpadding='3' >",
    L"       <tr>         <td width='25%'><strong>Scan subsection:</strong> </td> \t\t<td "
    L"width='75%'><strong>#scan-section#</strong></td>       </tr>",
    L"       <tr>         <td width='25%'><strong>Type:</strong></td> \t\t<td width='75%'>#error-type#</td>       </tr>",
    L"       <tr>         <td width='25%'><strong>Reason:</strong></td> \t\t<td width='75%'>#reason#</td>       </tr>",
    L"       <tr>         <td width='25%'><strong>Section:</strong></td> \t\t<td width='75%'>#key-section#</td>       "
    L"</tr>",
    L"       <tr>         <td width='25%'><strong>Sub Key:</strong></td> \t\t<td width='75%'>#sub-key#</td>       </tr>",
    L"       <tr>         <td width='25%'><strong>Value name:</strong></td> \t\t<td width='75%'>#value-name#</td>       "
    L"</tr>",
    L"       <tr>         <td width='25%'><strong>Value:</strong></td> \t\t<td width='75%'>#value-data#</td>       "
    L"</tr>",
    L"       <tr>         <td width='25%'><strong>File Path:</strong></td> \t\t<td width='75%'>#file-path#</td>       "
    L"</tr>",
    L"     </table>     <hr />",
};

// Appended unescaped after the last block.
const wchar_t kFooter[] = L" \t\t\t\t </body> \t\t\t\t </html> \t\t\t";

// Fills the rows that do not apply: the registry rows for shortcuts, and the file row for registry
// problems.
const wchar_t kNotApplicable[] = L"N/A";

// A page pattern cut once into literal UTF-8 runs and the places of its values, so that a
// value is put in exactly once and never searched for names again.
class PagePattern {
 public:
  // Joins the pieces, then scans left to right. At each position the first listed name that
  // matches ends the current literal, which is stored with that name's index, and the scan skips
  // past the name. For example "a#x#b" with names {"#x#"} gives the parts ("a", 0) and ("b", -1).
  // The final literal always gets -1, so parts_ is never empty.
  template <std::size_t N>
  PagePattern(const wchar_t* const (&pieces)[N], std::initializer_list<std::wstring_view> names) {
    std::wstring text;
    for (const wchar_t* piece : pieces) text += piece;
    std::wstring literal;
    for (std::size_t i = 0; i < text.size();) {
      int found = -1;
      int index = 0;
      for (std::wstring_view name : names) {
        // substr stops at the end of the text, so a name that would run past the end simply does
        // not match.
        if (std::wstring_view(text).substr(i, name.size()) == name) {
          found = index;
          break;
        }
        ++index;
      }
      if (found < 0) {
        literal += text[i++];
        continue;
      }
      parts_.push_back({ToUtf8(literal), found});
      literal.clear();
      // names.begin()[found] is the matched name, so the whole name is skipped and none of it
      // enters a literal.
      i += names.begin()[found].size();
    }
    parts_.push_back({ToUtf8(literal), -1});
  }

  // values must hold one entry per name given to the constructor, in the same order.
  void AppendTo(std::string& out, const std::wstring_view* values) const;

 private:
  struct Part {
    std::string literal;
    int value;  // the value after the literal; -1 for none
  };
  std::vector<Part> parts_;
};

// Copies each run of plain characters in one conversion and writes an entity for each marked
// character; for example a<b becomes "a", "&lt;", "b".
void AppendEscaped(std::string& out, std::wstring_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case L'&': entity = "&amp;"; break;
      case L'<': entity = "&lt;"; break;
      case L'>': entity = "&gt;"; break;
      case L'"': entity = "&quot;"; break;
      case L'\'': entity = "&#39;"; break;
      // continue moves to the next character without ending the current run.
      default: continue;
    }
    // The marks are ASCII, so a run between them never cuts a surrogate pair.
    AppendUtf8Text(out, text.substr(run, i - run));
    out += entity;
    run = i + 1;
  }
  // The run after the last mark, or the whole text when there is no mark.
  AppendUtf8Text(out, text.substr(run));
}

void PagePattern::AppendTo(std::string& out, const std::wstring_view* values) const {
  for (const Part& part : parts_) {
    // Literals were converted to UTF-8 once in the constructor; only the values are escaped and
    // converted on each call.
    out += part.literal;
    if (part.value >= 0) AppendEscaped(out, values[part.value]);
  }
}

const PagePattern& HeaderPattern() {
  // A function-local static, initialised once in a way the language makes thread-safe, and shared
  // by every report.
  static const PagePattern pattern(kHeaderPieces,
                                   {L"#version#", L"#release-date#", L"#scan-date#", L"#total-problems#"});
  return pattern;
}

const PagePattern& BlockPattern() {
  static const PagePattern pattern(kBlockPieces, {L"#scan-section#", L"#error-type#", L"#reason#", L"#key-section#",
                                                  L"#sub-key#", L"#value-name#", L"#value-data#", L"#file-path#"});
  return pattern;
}

// The number with at least `width` digits.
std::wstring Padded(std::int64_t value, std::size_t width) {
  // Pads the digits of the magnitude with zeros to width and puts the sign back in front: (7, 2)
  // gives 07, and (-7, 3) gives -007.
  std::wstring digits = Decimal(value < 0 ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
  return value < 0 ? L"-" + digits : digits;
}

// "2013-05-21 14:32:07"
std::wstring ScanDateText(const LocalDateTime& t) {
  return Padded(t.year, 4) + L"-" + Padded(t.month, 2) + L"-" + Padded(t.day, 2) + L" " + Padded(t.hour, 2) + L":" +
         Padded(t.minute, 2) + L":" + Padded(t.second, 2);
}

// Builds the page piece by piece; `flush` takes what has gathered (and may empty it) and
// returns false to stop.
constexpr std::size_t kFlushSize = 1 << 20;

// Header first, then blocks in list order. flush is called only when the page reaches kFlushSize
// after a block, and once after the footer; a false from it ends the build with false.
bool BuildPage(const CErrorListEx& list, const ReportHeader& header, std::string& page,
               const std::function<bool(std::string&)>& flush) {
  const std::wstring scan_date = ScanDateText(header.when);
  // Padded to two digits, so 5 problems show as 05.
  const std::wstring total = Padded(static_cast<std::int64_t>(list.Count()), 2);
  const std::wstring_view header_values[] = {header.version, header.release_date, scan_date, total};
  HeaderPattern().AppendTo(page, header_values);

  CError e;  // one record at a time, its texts' room kept
  std::wstring section;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    list.Read(i, e);
    section = SectionReportName(e.Section);
    // Program shortcuts are files: their row is the path, the registry rows are empty.
    const bool shortcut = e.Section == static_cast<std::int32_t>(Section::ProgramShortcuts);
    // The order must match the names passed to BlockPattern.
    const std::wstring_view values[] = {
        section,
        e.ErrorTitle,
        e.Reason,
        shortcut ? std::wstring_view(kNotApplicable) : std::wstring_view(e.Item.RootKeyName),
        shortcut ? std::wstring_view(kNotApplicable) : std::wstring_view(e.Item.SubKey),
        shortcut ? std::wstring_view(kNotApplicable) : std::wstring_view(e.Item.ValueName),
        shortcut ? std::wstring_view(kNotApplicable) : std::wstring_view(e.Item.ValueData),
        shortcut ? std::wstring_view(e.FilePath) : std::wstring_view(kNotApplicable),
    };
    BlockPattern().AppendTo(page, values);
    // Checked after whole blocks only, so a chunk can exceed kFlushSize by up to one block.
    if (page.size() >= kFlushSize && !flush(page)) return false;
  }
  AppendUtf8Text(page, kFooter);
  // The final flush takes whatever remains, even a page smaller than kFlushSize.
  return flush(page);
}

bool Exists(FilePort& files, const std::wstring& path) { return files.GetAttributes(path) != kInvalidAttributes; }

// Names tried for one stem before the report gives up.
constexpr int kMaxNamesPerStem = 1000;

}  // namespace

// Escapes into UTF-8 with the same routine the page uses, then converts the result back to UTF-16.
std::wstring EscapeHtml(std::wstring_view text) {
  std::string utf8;
  AppendEscaped(utf8, text);
  return FromUtf8(utf8);
}

std::string ScanReportPage(const CErrorListEx& list, const ReportHeader& header) {
  std::string page;
  // This flush never empties the page, so the whole report comes back in one string.
  BuildPage(list, header, page, [](std::string&) { return true; });
  return page;
}

std::wstring ReportFileStem(const std::wstring& version, const LocalDateTime& when) {
  std::wstring digits;
  // Dots are dropped, so 3.0.5 becomes 305.
  for (wchar_t c : version)
    if (c != L'.') digits += c;
  return L"orvn_" + digits + L"_" + Padded(when.year, 4) + Padded(when.month, 2) + Padded(when.day, 2) + L"_" +
         Padded(when.hour, 2) + Padded(when.minute, 2) + Padded(when.second, 2);
}

bool WriteReportFile(FilePort& files, const std::wstring& path, const CErrorListEx& list, const ReportHeader& header) {
  // Written in pieces as it is built, so a list of a hundred thousand problems never has its
  // whole page in memory.
  bool first = true;
  std::string page;
  // Each flush copies the gathered bytes into a chunk and clears the page, so memory holds about
  // one flush of the page at a time.
  return BuildPage(list, header, page, [&](std::string& bytes) {
    std::vector<std::uint8_t> chunk(bytes.begin(), bytes.end());
    bytes.clear();
    // The first piece creates the file; the rest go at its end.
    const Status status = first ? files.WriteFile(path, chunk) : files.AppendFile(path, chunk);
    first = false;
    return status == kOk;
  });
}

ScanReportResult WriteScanReport(const Ports& ports, const CErrorListEx& list, const std::wstring& version,
                                 const std::wstring& release_date) {
  ScanReportResult result;
  FilePort& files = *ports.files;
  const std::wstring common = ports.shell->SpecialFolder(kCsidlCommonAppData);
  // An empty path, or one longer than 260 characters, is not used; the result then carries no
  // reason.
  if (common.empty() || common.size() > 260) return result;
  result.common_folder = common;
  const std::wstring folder = common + L"\\Orvane";
  // The result of creating the folder is not checked; the attribute read that follows decides what
  // happens.
  if (!Exists(files, folder)) files.CreateOwnFolder(folder, FolderAccess::kUsersMayRead);
  const std::uint32_t attributes = files.GetAttributes(folder);
  // When the attributes are invalid, for example because the folder could not be created, both
  // checks are skipped and the write itself fails later.
  if (attributes != kInvalidAttributes && (attributes & kAttrDirectory) == 0) {
    result.reason = L"The report folder " + folder + L" is a file, not a folder.";
    return result;
  }
  if (attributes != kInvalidAttributes && !files.OwnedByAdministrators(folder)) {
    result.reason = L"The folder " + folder + L" is a link or was not made by an administrator, so no report is "
                    L"written there.";
    return result;
  }

  // The clock is read once, so the file name and the page's scan date agree.
  ReportHeader header{version, release_date, ports.clock->ToLocal(ports.clock->SecondsSinceEpoch())};
  const std::wstring stem = folder + L"\\" + ReportFileStem(version, header.when);
  std::wstring path = stem + L".html";
  // Tries stem.html, then stem_2.html through stem_1000.html. When all of them are taken, the
  // result returns with no reason.
  for (int n = 2; Exists(files, path); ++n) {
    if (n > kMaxNamesPerStem) return result;
    path = stem + L"_" + Decimal(n) + L".html";
  }

  bool written = false;
  try {
    written = WriteReportFile(files, path, list, header);
  } catch (const std::bad_alloc&) {
    // A list too large for the memory left: the report fails, the program goes on.
    files.RemoveFile(path);
    result.reason = L"There is not enough memory to build the report.";
    return result;
  }
  // A failed write leaves whatever was already written in place.
  if (!written) {
    result.reason = L"The file " + path + L" could not be written.";
    return result;
  }
  result.ok = true;
  result.path = path;
  return result;
}

}  // namespace orvane
