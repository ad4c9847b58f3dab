/*
 * Declares the version-resource adapter: InfoSize gives a block's size, ReadInfo fills a block,
 * and Query reads one value from a block that ReadInfo returned.
 */
#pragma once
#include "platform/version_port.h"

namespace orvane {

// Version resources through version.dll.
class Win32Versions : public VersionPort {
 public:
  std::uint32_t InfoSize(const std::wstring& path) override;
  bool ReadInfo(const std::wstring& path, std::vector<std::uint8_t>* block) override;
  bool Query(const std::vector<std::uint8_t>& block, const std::wstring& sub_block,
             std::vector<std::uint8_t>* value) override;
};

}  // namespace orvane
