// A window's whole text, however long.
#pragma once

#include <windows.h>

#include <string>

namespace quib::win32 {

std::wstring WindowText(HWND window);

}  // namespace quib::win32
