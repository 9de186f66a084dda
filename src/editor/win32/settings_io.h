// Reading Quib.Ini whole and replacing it, by its UTF-16 path.
#pragma once

#include <string>
#include <string_view>

namespace quib::editor::win32 {

enum class ReadState { Read, Missing, Unreadable, TooLarge };

struct FileRead {
  ReadState state = ReadState::Missing;
  std::string bytes;
};

FileRead ReadSettingsFile(const std::wstring& path);
// A new file written beside it and moved over it; false, with the file as it was, on failure.
bool ReplaceSettingsFile(const std::wstring& path, std::string_view bytes);

}  // namespace quib::editor::win32
