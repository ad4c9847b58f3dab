/*
 * Lists, ends and starts processes. Running takes a tool-help snapshot and adds each process's
 * full image path through ImagePath. Start wraps the new process handle in Win32StartedProgram,
 * which the caller waits on and reads the exit code from. StartAsDesktopUser instead finds the
 * desktop's shell object through DesktopShell and asks it to run the program, so no handle comes
 * back and the result only says whether the shell accepted the request.
 */
#include "platform/win32/win32_processes.h"

#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <utility>

#include "platform/win32/scoped_win.h"

namespace orvane {
namespace {

std::wstring ImagePath(DWORD id) {
  // Limited query rights are enough to read the image name and are granted for more processes than
  // full query rights. A process that can't be opened or named gets an empty path.
  ScopedKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process) return L"";
  wchar_t path[32768];
  DWORD size = static_cast<DWORD>(std::size(path));
  // size goes in as the buffer's capacity in characters and comes back as the path's length
  // without the terminating null, so it sizes the string exactly.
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
    // Gives 0 if the call fails. While the process still runs, Windows reports STILL_ACTIVE, which
    // can't be told apart from a real exit code of the same value.
    GetExitCodeProcess(process_.get(), &code);
    return code;
  }

 private:
  ScopedKernelHandle process_;
};

// The shell object of the signed-in user's desktop: the desktop window's view, asked for its
// application object. Its ShellExecute runs in the shell's own process, with the shell's
// rights, whatever rights the caller has. Null when no shell desktop answers.
ScopedComPtr<IShellDispatch2> DesktopShell() {
  ScopedComPtr<IShellWindows> windows;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                              windows.put_void())))
    return {};
  VARIANT location{};
  location.vt = VT_EMPTY;
  VARIANT root{};
  root.vt = VT_EMPTY;
  long hwnd = 0;
  ScopedComPtr<IDispatch> desktop;
  // S_FALSE: no desktop window is registered.
  if (windows->FindWindowSW(&location, &root, SWC_DESKTOP, &hwnd, SWFO_NEEDDISPATCH, desktop.put()) != S_OK ||
      !desktop)
    return {};
  ScopedComPtr<IServiceProvider> services;
  ScopedComPtr<IShellBrowser> browser;
  ScopedComPtr<IShellView> view;
  ScopedComPtr<IDispatch> background;
  ScopedComPtr<IShellFolderViewDual> folder_view;
  ScopedComPtr<IDispatch> application;
  ScopedComPtr<IShellDispatch2> shell;
  // Each step feeds the next: the desktop's top-level browser, its active view, the view's
  // background object, that object's folder view, and finally its Application, which must expose
  // IShellDispatch2. Any failure or null result along the way gives null.
  if (FAILED(desktop->QueryInterface(IID_IServiceProvider, services.put_void())) ||
      FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.put_void())) ||
      FAILED(browser->QueryActiveShellView(view.put())) || !view ||
      FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.put_void())) ||
      FAILED(background->QueryInterface(IID_IShellFolderViewDual, folder_view.put_void())) ||
      FAILED(folder_view->get_Application(application.put())) || !application ||
      FAILED(application->QueryInterface(IID_IShellDispatch2, shell.put_void())))
    return {};
  return shell;
}

// The variant borrows the BSTR without owning it, so the ScopedBstr holding it must outlive every
// use of the variant.
VARIANT TextVariant(BSTR text) {
  VARIANT v{};
  v.vt = VT_BSTR;
  v.bstrVal = text;
  return v;
}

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
  // No handles are inherited, no creation flags are set, and the child gets this process's
  // environment. An empty application or folder becomes null, so the program is taken from the
  // command line and the working folder is the caller's.
  if (!CreateProcessW(start.application.empty() ? nullptr : start.application.c_str(),
                      command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      start.folder.empty() ? nullptr : start.folder.c_str(), &startup, &info)) {
    if (error) *error = GetLastError();
    return nullptr;
  }
  // Only the process handle is kept; the primary thread's handle is closed at once.
  CloseHandle(info.hThread);
  if (error) *error = 0;
  return std::make_unique<Win32StartedProgram>(ScopedKernelHandle(info.hProcess));
}

UserStart Win32Processes::StartAsDesktopUser(const std::wstring& application, const std::wstring& arguments,
                                             std::uint32_t* error) {
  if (error) *error = 0;
  ScopedCom com;
  ScopedComPtr<IShellDispatch2> shell = DesktopShell();
  if (!shell) return UserStart::kNoDesktopShell;
  // The program's own folder as the working folder, the verb "open", shown normally.
  const std::size_t slash = application.find_last_of(L'\\');
  ScopedBstr file(SysAllocString(application.c_str()));
  ScopedBstr args(SysAllocString(arguments.c_str()));
  // For example, C:\Tools\app.exe gives the folder C:\Tools, and a name with no backslash gives an
  // empty folder.
  ScopedBstr folder(SysAllocString(slash == std::wstring::npos ? L"" : application.substr(0, slash).c_str()));
  ScopedBstr verb(SysAllocString(L"open"));
  VARIANT show{};
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  const HRESULT result = shell->ShellExecute(file.get(), TextVariant(args.get()), TextVariant(folder.get()),
                                             TextVariant(verb.get()), show);
  if (FAILED(result)) {
    if (error) *error = static_cast<std::uint32_t>(result);
    return UserStart::kFailed;
  }
  return UserStart::kStarted;
}

}  // namespace orvane
