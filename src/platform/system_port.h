#pragma once
// The process and session facts start-up needs.
#include <string>

namespace orvane {

struct OsVersion {
  bool nt_family = true;
  unsigned major = 6;
};

class SystemPort {
 public:
  virtual ~SystemPort() = default;
  virtual std::wstring UserName() = 0;  // logon name; "" when unknown
  virtual OsVersion Version() = 0;
  // True when the token reports elevation, and when the token cannot be opened.
  virtual bool IsElevated() = 0;
  // True when the drive letter names a network drive of this logon session (a mapped share),
  // and when its kind cannot be told.
  virtual bool IsNetworkDrive(wchar_t letter) = 0;
};

}  // namespace orvane
