#pragma once
// Reader of a program file's version resource.
#include <string>
#include <vector>

#include "platform/version_port.h"

namespace orvane {

class CVersionInfo {
 public:
  CVersionInfo(VersionPort& versions, const std::wstring& path);

  bool Valid() const { return valid_; }
  const std::wstring& StringPrefix() const { return prefix_; }
  // "<no version info found>" when the data could not be read; "" when the value is absent.
  std::wstring GetProductVersion() const { return Get(L"ProductVersion"); }
  std::wstring GetReleaseDate() const { return Get(L"ReleaseDate"); }
  std::wstring Get(const std::wstring& name) const;

 private:
  VersionPort* versions_;
  bool valid_ = false;
  bool has_data_ = false;
  std::vector<std::uint8_t> data_;
  std::wstring prefix_;
};

extern const wchar_t kNoVersionInfo[];

}  // namespace orvane
