/*
 * Reports one junk item. The progress text is the prefix, a backslash and the item, and an error
 * is added only while Running is 1. The overload that takes JunkItemTexts reuses its strings
 * across calls, so a loop over many items keeps their storage.
 */
#include "cleaners/junk_item.h"

#include "scan/error.h"
#include "scan/sections.h"

namespace orvane {

void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring_view item,
                 const std::wstring& title) {
  JunkItemTexts texts;
  AddJunkItem(context, prefix, item, title, texts);
}

void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring_view item, const std::wstring& title,
                 JunkItemTexts& texts) {
  texts.progress.assign(prefix).append(1, L'\\').append(item);
  context.ReportProgress(texts.progress);
  if (context.Running.load() != 1) return;
  // Items of the recycle-bin section get the recycle-bin error type; all others get the file type.
  const std::int32_t type = context.CurrentSection == static_cast<std::int32_t>(Section::RecycleBin) ? static_cast<std::int32_t>(ErrorType::RecycleBin)
                                                         : static_cast<std::int32_t>(ErrorType::File);
  texts.reason.assign(L"The target file for ").append(item).append(L" file");
  static const CRegistryItem kNoItem;
  context.AddError(texts.reason, title, kNoItem, item, type);
}

}  // namespace orvane
