#include "cleaners/junk_item.h"

#include <iterator>

#include "scan/error.h"

namespace orvane {

void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring item, const std::wstring& title) {
  thread_local std::wstring progress;
  AddJunkItem(context, prefix, std::move(item), title, progress);
}

void AddJunkItem(CScanContext& context, const std::wstring& prefix, std::wstring item, const std::wstring& title,
                 std::wstring& progress) {
  progress.assign(prefix).append(1, L'\\').append(item);
  context.ReportProgress(progress);
  if (context.Running.load() != 1) return;
  const std::int32_t type = context.CurrentSection == 16 ? static_cast<std::int32_t>(ErrorType::RecycleBin)
                                                         : static_cast<std::int32_t>(ErrorType::File);
  static const wchar_t kBefore[] = L"The target file for ";
  static const wchar_t kAfter[] = L" file";
  std::wstring reason;
  reason.reserve(std::size(kBefore) + item.size() + std::size(kAfter));
  reason.append(kBefore).append(item).append(kAfter);
  context.AddError(std::move(reason), title, CRegistryItem{}, std::move(item), type);
}

}  // namespace orvane
