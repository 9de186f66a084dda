// Starting programs and documents, file icons and dropped files.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell.h"

namespace quib::win32 {

// A hidden window of ours given as host takes the foreground before a start, so that what
// starts may take it on; without one, the program's own window in front hands it on.
class ProgramStarter : public Starter {
 public:
  explicit ProgramStarter(HWND host) : host_(host) {}
  std::intptr_t ShellExecuteFile(std::string_view verb, std::string_view file,
                                 std::string_view parameters, std::string_view directory,
                                 std::int32_t show) override;
  std::intptr_t StartCompanion(std::string_view file, std::string_view parameters,
                               std::string_view directory, std::int32_t show) override;
  // CreateProcess with the command line alone, the show state as the start-up one.
  void WinExec(std::string_view commandLine, std::int32_t show) override;
  bool ChangeDirectory(std::string_view folder) override;

 private:
  HWND host_;
};

// The user's window, from which the last start took the foreground, gets it back if the host
// still holds it or no window does; a second after each start this is done by itself.
void GiveForegroundBack(HWND host);
// Before the host is destroyed.
void ForgetForegroundHandOver(HWND host);
// The user's window a start of ours took the foreground from, while the host it was handed to
// still holds it (another program of ours may ask); null for any other window.
HWND ForegroundHandedFrom(HWND host);

// The icon ExtractAssociatedIcon finds for the file; the caller destroys it.
HICON AssociatedIcon(HINSTANCE instance, std::string_view path);

std::uint32_t DroppedFileCount(HDROP drop);

// Nothing when code page 932 can spell neither the path nor its short name.
std::optional<std::string> DroppedFileName(HDROP drop, std::uint32_t index);

}  // namespace quib::win32
