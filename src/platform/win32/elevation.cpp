#include "platform/win32/elevation.h"

#include <initializer_list>

namespace quib::win32 {

MessageFilter SystemMessageFilter() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<MessageFilter>(
      reinterpret_cast<void*>(GetProcAddress(user32, "ChangeWindowMessageFilterEx")));
}

// A drop arrives as WM_DROPFILES, with the drop's data copied over by WM_COPYDATA and the
// undocumented 0x0049 that the shell uses for it.
void AllowShellMessages(HWND window, UINT taskbarCreated, MessageFilter filter) {
  constexpr UINT CopyGlobalData = 0x0049;
  if (!filter || !window) return;
  for (UINT message : {taskbarCreated, static_cast<UINT>(WM_DROPFILES),
                       static_cast<UINT>(WM_COPYDATA), CopyGlobalData}) {
    if (message != 0) filter(window, message, MSGFLT_ALLOW, nullptr);
  }
}

}  // namespace quib::win32
