// Dots per inch of the monitor a window is on. The functions that tell are looked up at run time:
// Windows before 10 (1607) lacks them and answers for the system's one setting instead.
#pragma once

#include <windows.h>

namespace quib::win32 {

int WindowDpi(HWND window);

// The monitor's own DPI, which a window placed there takes under per-monitor awareness.
int MonitorDpi(HMONITOR monitor);

// The system's message font at the DPI given; the caller deletes it.
HFONT CreateMessageFont(int dpi);

// The window's outer size for a client area of the size given, at the DPI given.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

}  // namespace quib::win32
