// orvane-cli: the engine for scripts, administrators and tests.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/dll_search.h"
#include "platform/win32/win32_ports.h"
#include "scan/error.h"
#include "ui/console/console_app.h"

namespace {

void Write(HANDLE handle, FILE* fallback, const std::string& text) {
  // Bytes go out as UTF-8 whether stdout is a console, a file or a pipe; a pipe may take
  // part of a piece at a time.
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD written = 0;
    if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
        written == 0) {
      std::fwrite(text.data() + done, 1, text.size() - done, fallback);
      return;
    }
    done += written;
  }
}

#ifdef ORVANE_TRUST_TEST_KEY
// Test builds only (orvane-cli-testkey, never shipped): the update tests sign with a key
// pair they make when they run and pass its public half here as 128 hexadecimal digits.
// The product has no such way in: a key that anyone may set would let anyone sign.
std::vector<std::uint8_t> TestKeyFromEnvironment() {
  wchar_t hex[160] = {};
  const DWORD n = GetEnvironmentVariableW(L"ORVANE_TEST_RELEASE_KEY", hex, 160);
  std::vector<std::uint8_t> key;
  if (n != 128) return key;
  for (DWORD i = 0; i < n; i += 2) key.push_back(static_cast<std::uint8_t>(std::wcstoul(std::wstring(hex + i, 2).c_str(), nullptr, 16)));
  return key;
}

// Test builds only: "CONNECT,IDLE,OVERALL" in milliseconds, so that the tests of a silent
// server end in a second instead of half a minute.
orvane::HttpLimits TestLimitsFromEnvironment() {
  orvane::HttpLimits limits;
  wchar_t text[64] = {};
  const DWORD n = GetEnvironmentVariableW(L"ORVANE_TEST_HTTP_LIMITS", text, 64);
  if (n == 0 || n >= 64) return limits;
  unsigned connect = 0, idle = 0, overall = 0;
  if (swscanf(text, L"%u,%u,%u", &connect, &idle, &overall) == 3 && connect && idle && overall) {
    limits.connect_ms = connect;
    limits.idle_ms = idle;
    limits.overall_ms = overall;
  }
  return limits;
}
#endif

}  // namespace

int wmain(int argc, wchar_t** argv) {
  orvane::RestrictDllSearchToSystem();  // before anything can load a library by name
  SetConsoleOutputCP(CP_UTF8);
  // No COM for the process up front: under Wine setting it up takes about 0.1 s, more than a
  // scan of a browser profile, and the adapters that use COM set it up on their own thread.
  std::vector<std::wstring> args(argv + 1, argv + argc);
  orvane::Win32Ports win32;
  orvane::Ports ports = win32.All();
#ifdef ORVANE_TRUST_TEST_KEY
  orvane::Win32Signatures test_signatures(TestKeyFromEnvironment());
  ports.signatures = &test_signatures;
  orvane::Win32Http test_http(TestLimitsFromEnvironment());
  ports.http = &test_http;
#endif
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  orvane::ConsoleOutput output{[&](const std::string& s) { Write(out, stdout, s); },
                               [&](const std::string& s) { Write(err, stderr, s); }};
  return orvane::RunConsole(args, ports, output);
}
