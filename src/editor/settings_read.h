// Quib.Ini as the settings program reads it, for the open and for the save alike: the save
// refuses to change a file that the open would refuse to show.
#pragma once

#include <string>

namespace quib::editor {

enum class ReadState { Read, Missing, Unreadable, TooLarge };

struct FileRead {
  ReadState state = ReadState::Missing;
  std::string bytes;
};

enum class FileRefusal { None, Unreadable, TooLarge, Utf16, Utf8Signature };

// Why the window cannot take the file; None for a file it edits (a missing one is empty).
FileRefusal RefusalOf(const FileRead& read);

}  // namespace quib::editor
