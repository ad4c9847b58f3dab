#include "platform/win32/win32_processes.h"

#include <windows.h>
#include <tlhelp32.h>

#include <utility>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

std::wstring ImagePath(DWORD id) {
  ScopedKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return L"";
  wchar_t path[32768];
  DWORD size = static_cast<DWORD>(std::size(path));
  if (!QueryFullProcessImageNameW(process.get(), 0, path, &size)) return L"";
  return std::wstring(path, size);
}

class Win32StartedProgram : public StartedProgram {
 public:
  explicit Win32StartedProgram(ScopedKernelHandle process) : process_(std::move(process)) {}
  bool WaitForEnd(std::uint32_t milliseconds) override {
    return WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0;
  }
  std::uint32_t ExitCode() override {
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  ScopedKernelHandle process_;
};

}  // namespace

std::vector<RunningProcess> Win32Processes::Running() {
  std::vector<RunningProcess> list;
  // The snapshot reports failure as INVALID_HANDLE_VALUE, as CreateFileW does.
  ScopedFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return list;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    RunningProcess process;
    process.id = entry.th32ProcessID;
    process.name = entry.szExeFile;
    process.path = ImagePath(entry.th32ProcessID);
    list.push_back(std::move(process));
  }
  return list;
}

bool Win32Processes::End(std::uint32_t id) {
  ScopedKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
  return process && TerminateProcess(process.get(), 1) != FALSE;
}

std::unique_ptr<StartedProgram> Win32Processes::Start(const ProgramStart& start,
                                                      std::uint32_t* error) {
  std::wstring command_line = start.command_line;  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(start.application.empty() ? nullptr : start.application.c_str(),
                      command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      start.folder.empty() ? nullptr : start.folder.c_str(), &startup, &info)) {
    if (error) *error = GetLastError();
    return nullptr;
  }
  CloseHandle(info.hThread);
  if (error) *error = 0;
  return std::make_unique<Win32StartedProgram>(ScopedKernelHandle(info.hProcess));
}

}  // namespace orvane
