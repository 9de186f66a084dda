#include "platform/win32/program_name.h"

#include "platform/win32/code_page.h"

namespace quib::win32 {

// The limited right is granted for elevated programs too, so a program of higher integrity is
// named as well; a name that code page 932 cannot spell is unknown, not a look-alike.
std::string ProgramFileName(DWORD process) {
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return {};
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = MAX_PATH * 2;
  const BOOL ok = QueryFullProcessImageNameW(handle, 0, path, &size);
  CloseHandle(handle);
  if (!ok) return {};
  std::wstring_view full(path, size);
  bool lossy = false;
  std::string name = Encode(CodePage932, full.substr(full.find_last_of(L"\\/") + 1), &lossy);
  return lossy ? std::string() : name;
}

}  // namespace quib::win32
