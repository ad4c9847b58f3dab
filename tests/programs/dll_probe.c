/* A library for the DLL search test: it exists only beside the test programs, so it loads by
   name only where the search still looks there. */
#include <windows.h>

__declspec(dllexport) int OrvaneDllProbe(void) { return 42; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}
