// Small helpers for the settings program's window: texts across the code page 932 / UTF-16
// border, controls made and placed in 96-DPI units.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quib::editor::win32 {

std::wstring Wide(std::string_view cp932);
// "%s" of a code page 932 format replaced by a UTF-16 text.
std::wstring Format(std::string_view cp932Format, std::wstring_view text);
// The text in code page 932; nullopt when it has a character that code page lacks.
std::optional<std::string> ToCp932(std::wstring_view text);

std::wstring WindowText(HWND window);
void SetWindowTextIfOther(HWND window, std::wstring_view text);

// Pixels at a DPI of lengths given at 96 DPI.
struct Scale {
  int dpi = 96;
  int operator()(int length) const { return MulDiv(length, dpi, 96); }
};

HWND MakeControl(HWND parent, const wchar_t* className, std::wstring_view text, DWORD style, int id,
                 DWORD exStyle = 0);
void Place(HWND control, const Scale& scale, int x, int y, int width, int height);

}  // namespace quib::editor::win32
