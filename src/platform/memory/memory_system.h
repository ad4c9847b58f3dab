#pragma once
// Process and session facts for native tests: elevation and the network drives are set by
// the test (elevated, no network drives, unless set).
#include <mutex>
#include <set>
#include <string>

#include "platform/system_port.h"

namespace orvane {

class MemorySystem : public SystemPort {
 public:
  std::wstring UserName() override { return L"tester"; }
  OsVersion Version() override { return OsVersion{true, 6}; }
  bool IsElevated() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return elevated_;
  }
  bool IsNetworkDrive(wchar_t letter) override {
    std::lock_guard<std::mutex> lock(mutex_);
    return network_drives_.count(Upper(letter)) != 0;
  }

  void SetElevated(bool elevated) {
    std::lock_guard<std::mutex> lock(mutex_);
    elevated_ = elevated;
  }
  void AddNetworkDrive(wchar_t letter) {
    std::lock_guard<std::mutex> lock(mutex_);
    network_drives_.insert(Upper(letter));
  }

 private:
  static wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }
  std::mutex mutex_;
  bool elevated_ = true;
  std::set<wchar_t> network_drives_;
};

}  // namespace orvane
