// The monitors and the window in front, in the physical pixels a per-monitor aware program sees.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/desktop.h"

namespace quib::win32 {

std::optional<Rect> MonitorAt(Point p);

std::optional<FrontWindow> WindowInFront(bool withProgram);
// The window described as WindowInFront describes the one in front; none for no window.
std::optional<FrontWindow> DescribeWindow(HWND window, bool withProgram);

}  // namespace quib::win32
