#include "cleaners/junk_item.h"

#include "scan/error.h"

namespace orvane {

void AddJunkItem(CScanContext& context, const std::wstring& prefix, const std::wstring& item,
                 const std::wstring& title) {
  context.ReportProgress(prefix + L"\\" + item);
  if (context.Running.load() != 1) return;
  const std::int32_t type = context.CurrentSection == 16 ? static_cast<std::int32_t>(ErrorType::RecycleBin)
                                                         : static_cast<std::int32_t>(ErrorType::File);
  context.AddError(L"The target file for " + item + L" file", title, CRegistryItem{}, item, type);
}

}  // namespace orvane
