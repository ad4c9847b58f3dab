/*
 * Win32 implementations of the system and clock ports. Each method is a thin call into the Windows
 * API that turns a failure into a fixed answer: an empty user name, version 0 that is not NT, an
 * elevated process, a drive that is not local, or the UTC time from UtcDateTime.
 */
#include "platform/win32/win32_system.h"

#include <windows.h>

#include <ctime>

#include "platform/win32/scoped_win.h"

namespace orvane {

std::wstring Win32System::UserName() {
  wchar_t buffer[1024];
  DWORD size = 1024;
  // A name longer than the 1024-character buffer makes the call fail, and the result is then the
  // empty string.
  if (!GetUserNameW(buffer, &size)) return L"";
  return buffer;
}

OsVersion Win32System::Version() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(&info)) return OsVersion{false, 0};  // no version: no elevation steps
#pragma GCC diagnostic pop
  return OsVersion{info.dwPlatformId == VER_PLATFORM_WIN32_NT, info.dwMajorVersion};
}

bool Win32System::IsElevated() {
  ScopedKernelHandle token;
  // A token that cannot be opened or queried counts as elevated.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return true;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof(elevation), &size)) return true;
  return elevation.TokenIsElevated != 0;
}

bool Win32System::IsNetworkDrive(wchar_t letter) {
  const wchar_t root[] = {letter, L':', L'\\', 0};
  const UINT type = GetDriveTypeW(root);
  // A drive whose kind is unknown, or that is not there, is not taken for a local one.
  return type == DRIVE_REMOTE || type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR;
}

std::int64_t Win32Clock::SecondsSinceEpoch() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalDate Win32Clock::Today() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return LocalDate{t.wYear, t.wMonth, t.wDay};
}

// Qualified so the call reaches the Win32 function rather than this member.
void Win32Clock::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

std::uint64_t Win32Clock::Milliseconds() { return GetTickCount64(); }

LocalDateTime Win32Clock::ToLocal(std::int64_t seconds) {
  ULARGE_INTEGER t;
  // FILETIME counts 100-nanosecond ticks from 1601. Adding the seconds from 1601 to 1970 and
  // multiplying by ten million turns Unix seconds into ticks, so 0 becomes 116444736000000000.
  t.QuadPart = static_cast<ULONGLONG>(seconds + 11644473600LL) * 10000000ULL;
  FILETIME utc{t.LowPart, t.HighPart}, local;
  SYSTEMTIME s;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &s)) return UtcDateTime(seconds);
  return LocalDateTime{s.wYear, s.wMonth, s.wDay, s.wDayOfWeek, s.wHour, s.wMinute, s.wSecond};
}

}  // namespace orvane
