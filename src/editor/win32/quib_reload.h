// Asking a running Quib.exe to read its settings again: the program reloads only from the
// reload button of its information panel, so the button is pressed for the user.
#pragma once

#include <string>

namespace quib::editor::win32 {

enum class ReloadResult {
  Asked,  // Quib.exe shows its own confirmation
  NotRunning,
  OtherFolder,  // the running Quib.exe reads another Quib.Ini
  Unreachable,  // the message was refused, as for a program running elevated
  Busy,         // a box of Quib.exe's is open: it takes no click until it is closed
};

struct ReloadAnswer {
  ReloadResult result = ReloadResult::NotRunning;
  std::wstring otherProgram;  // OtherFolder: the running program's path
};

// folder: where this program and its Quib.Ini are, with its final backslash.
ReloadAnswer AskQuibToReload(const std::wstring& folder);

}  // namespace quib::editor::win32
