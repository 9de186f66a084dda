// Whether a notification-area icon exists, asked from another process: the shell accepts a
// change only for an icon that exists.
#pragma once

#include <windows.h>

#include <shellapi.h>

namespace quib::test {

inline bool HasTrayIcon(HWND window, UINT id) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = window;
  data.uID = id;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

}  // namespace quib::test
