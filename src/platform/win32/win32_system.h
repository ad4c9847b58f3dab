/*
 * Win32System answers the user name, Windows version, elevation and drive kind; Win32Clock gives
 * wall time, local dates and times, sleeping and a millisecond tick count.
 */
#pragma once
#include "platform/clock_port.h"
#include "platform/system_port.h"

namespace orvane {

class Win32System : public SystemPort {
 public:
  std::wstring UserName() override;
  OsVersion Version() override;
  bool IsElevated() override;
  bool IsNetworkDrive(wchar_t letter) override;
};

class Win32Clock : public ClockPort {
 public:
  std::int64_t SecondsSinceEpoch() override;
  LocalDate Today() override;
  void Sleep(std::uint32_t milliseconds) override;
  std::uint64_t Milliseconds() override;
  LocalDateTime ToLocal(std::int64_t seconds) override;
};

}  // namespace orvane
