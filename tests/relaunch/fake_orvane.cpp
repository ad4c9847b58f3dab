// A stand-in for Orvane.exe in the relaunch tests of tellomir.exe.
//   fake-orvane.exe              the "new program": writes started.txt beside itself with
//                                "first" or "second" (whether it could take the instance
//                                mutex, as Orvane.exe does at start), then its working folder
//   fake-orvane.exe --stubborn   a running program that holds the instance mutex and shows the
//                                main window but never ends when asked to
#include <windows.h>

#include <string>

#include "core/launch_plan.h"
#include "platform/win32/win32_system.h"
#include "ui/logic/main_window_layout.h"

namespace {

HANDLE TakeInstanceMutex(bool* first) {
  orvane::Win32System system;
  std::wstring user = system.UserName();
  if (user.size() > 80) user.resize(80);
  HANDLE mutex = CreateMutexW(nullptr, TRUE, orvane::InstanceMutexName(system.Version(), user).c_str());
  *first = mutex && WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0;
  return mutex;
}

int WriteStartedFile() {
  bool first = false;
  TakeInstanceMutex(&first);
  wchar_t self[MAX_PATH] = {}, folder[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetCurrentDirectoryW(MAX_PATH, folder);
  std::wstring path = self;
  path = path.substr(0, path.rfind(L'\\')) + L"\\started.txt";
  const std::wstring text = std::wstring(first ? L"first" : L"second") + L"\n" + folder;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(file);
  return 0;
}

int RunStubborn() {
  bool first = false;
  TakeInstanceMutex(&first);
  if (!first) return 1;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;  // the exit command is ignored
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = orvane::kMainWindowClass;
  RegisterClassW(&wc);
  CreateWindowExW(0, orvane::kMainWindowClass, orvane::kMainWindowTitle, WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                  wc.hInstance, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  const std::wstring args = arguments ? arguments : L"";
  if (args == L"--stubborn") return RunStubborn();
  return WriteStartedFile();
}
