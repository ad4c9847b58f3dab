/*
 * Reads a file's version resource through version.dll and looks values up in it, handing the raw
 * block and value bytes back to the caller.
 */
#include "platform/win32/win32_versions.h"

#include <windows.h>

#include "platform/win32/version_value.h"

namespace orvane {

std::uint32_t Win32Versions::InfoSize(const std::wstring& path) {
  DWORD handle = 0;
  return GetFileVersionInfoSizeW(path.c_str(), &handle);
}

bool Win32Versions::ReadInfo(const std::wstring& path, std::vector<std::uint8_t>* block) {
  DWORD size = InfoSize(path);
  if (size == 0) return false;
  // The vector is zeroed, so one zero byte stays after the block's reported size.
  std::vector<std::uint8_t> data(size + 1);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return false;
  block->swap(data);
  return true;
}

bool Win32Versions::Query(const std::vector<std::uint8_t>& block, const std::wstring& sub_block,
                          std::vector<std::uint8_t>* value) {
  void* data = nullptr;
  UINT length = 0;
  // The value points into the block. The rfind at offset 0 is a prefix test: only sub-block paths
  // starting with \StringFileInfo take the string branch.
  if (!VerQueryValueW(block.data(), sub_block.c_str(), &data, &length) || data == nullptr) return false;
  // Strings: length counts characters, including the terminating null when present.
  return QueriedValueBytes(block, data, length, sub_block.rfind(L"\\StringFileInfo", 0) == 0, value);
}

}  // namespace orvane
