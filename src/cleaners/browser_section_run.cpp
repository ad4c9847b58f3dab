/*
 * Turns a cleaner's display list into scan problems and its skipped databases into notices, for
 * the browser sections. Each text is prefixed with the browser's name. NoticeSkipped sends to the
 * sink of the current ports rather than to a scan context, so it can report outside a scan.
 */
#include "cleaners/browser_section_run.h"

#include "cleaners/browser_sections.h"
#include "cleaners/junk_item.h"
#include "platform/ports.h"

namespace orvane {

void AddBrowserItems(CScanContext& context, int section, const std::wstring& browser,
                     const std::vector<std::wstring>& display_items, const std::vector<SkippedDatabase>& skipped) {
  // The section label serves as both the problem's label and its title, so these problems name no
  // profile.
  const std::wstring label = BrowserSectionLabel(section);
  JunkItemTexts texts;
  for (const std::wstring& item : display_items) {
    // Adding stops once the scan stops, but the skipped notices below are still sent in full.
    if (!context.IsRunning()) break;
    AddJunkItem(context, label, item, label, texts);
  }
  for (const SkippedDatabase& s : skipped) context.sink().Notice(SkippedNotice(browser, s));
}

std::wstring SkippedNotice(const std::wstring& browser, const SkippedDatabase& skipped) {
  return browser + L": skipped " + skipped.path + L": " + skipped.reason;
}

void NoticeSkipped(const std::wstring& browser, const std::vector<SkippedDatabase>& skipped) {
  MessageSink* sink = CurrentPorts().sink;
  // With no sink installed, the skipped items are dropped without a notice.
  if (!sink) return;
  for (const SkippedDatabase& s : skipped) sink->Notice(SkippedNotice(browser, s));
}

}  // namespace orvane
