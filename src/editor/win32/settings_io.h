// Reading Quib.Ini whole and replacing it, by its UTF-16 path, which code page 932 must spell
// as every path of the program.
#pragma once

#include <string>
#include <string_view>

#include "editor/settings_read.h"

namespace quib::editor::win32 {

FileRead ReadSettingsFile(const std::wstring& path);
// false, with the file as it was, on failure.
bool ReplaceSettingsFile(const std::wstring& path, std::string_view bytes);

}  // namespace quib::editor::win32
