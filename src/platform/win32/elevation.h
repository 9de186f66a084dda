// An elevated program receives nothing from a program of lower integrity, the shell included,
// unless its window lets the message through.
#pragma once

#include <windows.h>

namespace quib::win32 {

// ChangeWindowMessageFilterEx, which Windows 7 introduced.
using MessageFilter = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);

// The system's filter function; null where it has none.
MessageFilter SystemMessageFilter();

// Lets the shell's restart notice and dropped files through to the window.
void AllowShellMessages(HWND window, UINT taskbarCreated, MessageFilter filter);

}  // namespace quib::win32
