#include "platform/win32/shell.h"

#include <algorithm>
#include <vector>

#include "platform/win32/code_page.h"
#include "platform/win32/foreground.h"
#include "platform/win32/short_path.h"

namespace quib::win32 {
namespace {

// The show states in which a started program's window does not take the keyboard.
bool Activates(std::int32_t show) {
  switch (show) {
    case SW_HIDE:
    case SW_SHOWNOACTIVATE:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNA:
    case SW_FORCEMINIMIZE:
      return false;
    default:
      return true;
  }
}

// The window the foreground was taken from, kept on the host until it is given back.
constexpr wchar_t kHandedFrom[] = L"QuibForegroundHandedFrom";
constexpr UINT_PTR kGiveBackTimer = 0x4642;
constexpr UINT kGiveBackMs = 1000;

// Windows lets a program take the foreground only when the one that started it was in front or
// had the last input, and a polling program has neither: the new program would open behind the
// user's window with a flashing taskbar button. So the hidden window takes the foreground first,
// and any process (the new one, or a running one a document is handed to) may take it on.
HWND HandForegroundOn(HWND host, std::int32_t show) {
  if (!Activates(show)) return nullptr;
  HWND previous = ::GetForegroundWindow();
  if (host && previous && previous != host) {
    SetPropW(host, kHandedFrom, previous);
    BringToFront(host);
  }
  ::AllowSetForegroundWindow(ASFW_ANY);
  return previous;
}

void CALLBACK GiveBackLater(HWND host, UINT, UINT_PTR timer, DWORD) {
  KillTimer(host, timer);
  GiveForegroundBack(host);
}

// A program that shows no window, shows it late, or is handed a document and does not come
// forward leaves the hidden window in front, where the user's typing goes nowhere.
void HandedOn(HWND host, HWND previous) {
  if (previous && host) SetTimer(host, kGiveBackTimer, kGiveBackMs, GiveBackLater);
}

// Nothing started to take the foreground: the user's window gets it back.
void HandForegroundBack(HWND host, HWND previous) {
  if (previous && previous != host) GiveForegroundBack(host);
}

}  // namespace

// No window in front at all is as bad for the user's typing as the hidden one (seen under Wine
// when the started program ends without a window).
void GiveForegroundBack(HWND host) {
  HWND previous = static_cast<HWND>(RemovePropW(host, kHandedFrom));
  HWND front = ::GetForegroundWindow();
  if (previous && IsWindow(previous) && (front == host || !front)) BringToFront(previous);
}

HWND ForegroundHandedFrom(HWND host) {
  return host ? static_cast<HWND>(GetPropW(host, kHandedFrom)) : nullptr;
}

void ForgetForegroundHandOver(HWND host) {
  KillTimer(host, kGiveBackTimer);
  RemovePropW(host, kHandedFrom);
}

std::intptr_t ProgramStarter::ShellExecuteFile(std::string_view verb, std::string_view file,
                                               std::string_view parameters,
                                               std::string_view directory, std::int32_t show) {
  HWND previous = HandForegroundOn(host_, show);
  HINSTANCE result = ShellExecuteW(nullptr, Widen(verb).c_str(), Widen(file).c_str(),
                                   Widen(parameters).c_str(), Widen(directory).c_str(), show);
  constexpr std::intptr_t LastFailure = 32;
  if (reinterpret_cast<std::intptr_t>(result) <= LastFailure) {
    HandForegroundBack(host_, previous);
  } else {
    HandedOn(host_, previous);
  }
  return reinterpret_cast<std::intptr_t>(result);
}

// The mark of the web that Explorer puts on every file unpacked from a downloaded zip makes the
// shell ask before it starts one; for our own programs the user has answered that already.
// Without a window for it the shell shows no error of its own, as ShellExecute does not, and the
// call waits for the start, as the palette ends right after it.
std::intptr_t ProgramStarter::StartCompanion(std::string_view file, std::string_view parameters,
                                             std::string_view directory, std::int32_t show) {
  HWND previous = HandForegroundOn(host_, show);
  const std::wstring wideFile = Widen(file), wideParameters = Widen(parameters),
                     wideDirectory = Widen(directory);
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOZONECHECKS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = wideFile.c_str();
  info.lpParameters = wideParameters.c_str();
  info.lpDirectory = wideDirectory.c_str();
  info.nShow = show;
  const bool started = ShellExecuteExW(&info) != FALSE;
  // hInstApp holds ShellExecute's result: above 32 on success, an SE_ERR_ value on failure.
  constexpr std::intptr_t LastFailure = 32;
  std::intptr_t result = reinterpret_cast<std::intptr_t>(info.hInstApp);
  if (started && result <= LastFailure) result = LastFailure + 1;
  if (!started && result > LastFailure) result = SE_ERR_FNF;
  if (started) {
    HandedOn(host_, previous);
  } else {
    HandForegroundBack(host_, previous);
  }
  return result;
}

// WinExec has no wide form; it is CreateProcess with the command line alone and the window
// state as the start-up show state, which is what this does with the UTF-16 text.
void ProgramStarter::WinExec(std::string_view commandLine, std::int32_t show) {
  std::wstring line = Widen(commandLine);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process = {};
  HWND previous = HandForegroundOn(host_, show);
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    HandedOn(host_, previous);
  } else {
    HandForegroundBack(host_, previous);
  }
}

bool ProgramStarter::ChangeDirectory(std::string_view folder) {
  return SetCurrentDirectoryW(Widen(folder).c_str()) != FALSE;
}

// The shell may write a path of up to MAX_PATH characters back into the buffer; a longer
// command line gets a buffer of its own length, so it is never cut.
HICON AssociatedIcon(HINSTANCE instance, std::string_view path) {
  std::wstring wide = Widen(path);
  std::vector<wchar_t> buffer(std::max<std::size_t>(MAX_PATH, wide.size() + 1), L'\0');
  std::copy(wide.begin(), wide.end(), buffer.begin());
  WORD iconIndex = 0;
  return ExtractAssociatedIconW(instance, buffer.data(), &iconIndex);
}

std::uint32_t DroppedFileCount(HDROP drop) {
  return DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
}

std::optional<std::string> DroppedFileName(HDROP handle, std::uint32_t index) {
  UINT length = DragQueryFileW(handle, index, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  length = DragQueryFileW(handle, index, path.data(), length + 1);
  path.resize(length);
  return SpelledPath(path);
}

}  // namespace quib::win32
