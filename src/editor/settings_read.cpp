#include "editor/settings_read.h"

#include "platform/portable/settings_document.h"

namespace quib::editor {

// The model edits code page 932 bytes; a UTF-16 file written byte by byte would be lost, and a
// UTF-8 one would take code page 932 bytes among its own.
FileRefusal RefusalOf(const FileRead& read) {
  switch (read.state) {
    case ReadState::Missing:
      return FileRefusal::None;
    case ReadState::Unreadable:
      return FileRefusal::Unreadable;
    case ReadState::TooLarge:
      return FileRefusal::TooLarge;
    case ReadState::Read:
      break;
  }
  FileEncoding encoding = EncodingOf(read.bytes);
  if (encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be) {
    return FileRefusal::Utf16;
  }
  if (encoding == FileEncoding::Utf8Signature) return FileRefusal::Utf8Signature;
  return FileRefusal::None;
}

}  // namespace quib::editor
