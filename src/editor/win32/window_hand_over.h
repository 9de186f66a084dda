// One window per settings file: a second QuibIni.exe for the same Quib.Ini hands its dropped
// path (if any) to the window already open and brings that window to the front instead of
// opening another.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace quib::editor::win32 {

// The settings program's window class, by which the running ones are found.
inline constexpr wchar_t kEditorWindowClass[] = L"QuibIniWindow";

// True when a running window of another process took the file's start: it shows itself in
// front and adds the dropped path as a new command.
bool HandToRunningWindow(const std::wstring& file, const std::optional<std::wstring>& dropped);

// What a WM_COPYDATA of HandToRunningWindow carries; nullopt for any other copy.
struct HandOver {
  std::wstring file;
  std::optional<std::wstring> dropped;
};
std::optional<HandOver> ReadHandOver(const COPYDATASTRUCT& copy);

}  // namespace quib::editor::win32
