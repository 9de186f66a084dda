#include "editor/win32/running_programs.h"

#include <windows.h>

#include <dwmapi.h>

#include <algorithm>
#include <string_view>

#include "platform/cp932.h"
#include "platform/win32/program_name.h"
#include "settings/program_names.h"

namespace quib::editor::win32 {
namespace {

bool HasClass(HWND window, std::wstring_view wanted) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return wanted == name;
}

// The shell's process shows the taskbar, the desktop and its helpers as windows too; of its
// windows only a folder window is one the user works in. Wine names no shell window, and its
// desktop and tray windows belong to the desktop's process.
bool ShellPart(HWND window, DWORD process) {
  if (window == GetDesktopWindow()) return true;
  DWORD shell = 0;
  GetWindowThreadProcessId(GetShellWindow(), &shell);
  if (shell == 0) GetWindowThreadProcessId(GetDesktopWindow(), &shell);
  return shell != 0 && process == shell && !HasClass(window, L"CabinetWClass");
}

// A window the user sees as a program's own: shown, not cloaked, neither owned by another nor a
// tool window, and no part of the shell.
std::string ProgramOf(HWND window) {
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) ||
      (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    return {};
  }
  DWORD cloaked = 0;
  if (SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
      cloaked) {
    return {};
  }
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() || ShellPart(window, process)) return {};
  std::string name = quib::win32::WindowProgramFileName(window);
  return NamesProgram(OwnPrograms, name) ? std::string() : name;
}

BOOL CALLBACK AddProgram(HWND window, LPARAM list) {
  auto& found = *reinterpret_cast<std::vector<std::string>*>(list);
  std::string name = ProgramOf(window);
  const bool known = std::any_of(found.begin(), found.end(), [&](const std::string& n) {
    return SameNameIgnoringCase(n, name);
  });
  if (!name.empty() && !known) found.push_back(std::move(name));
  return TRUE;
}

// From the window in front down the z-order, in which EnumWindows hands them over; not GetWindow
// in a loop, which can run forever or reach a destroyed window while windows come and go.
struct FrontSearch {
  HWND from;
  bool reached;
  std::string name;
};

BOOL CALLBACK FindProgramFrom(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<FrontSearch*>(lParam);
  search.reached = search.reached || window == search.from;
  if (search.reached) search.name = ProgramOf(window);
  return search.name.empty();
}

// Quib.exe's hidden window holds the foreground while it starts this program, and a hidden
// window's place in the z-order says nothing of what the user sees.
bool HiddenOrOurs(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return !IsWindowVisible(window) || process == GetCurrentProcessId() ||
         NamesProgram(OwnPrograms, quib::win32::ProgramFileName(process));
}

}  // namespace

std::string ProgramInFront() {
  // The desktop or one of our windows in front: the user's window is then the topmost one.
  HWND window = GetForegroundWindow();
  if (window == GetDesktopWindow() || (window && HiddenOrOurs(window))) window = nullptr;
  FrontSearch search{window, window == nullptr, {}};
  EnumWindows(FindProgramFrom, reinterpret_cast<LPARAM>(&search));
  return search.name;
}

std::vector<std::string> ProgramsWithWindows() {
  std::vector<std::string> names;
  EnumWindows(AddProgram, reinterpret_cast<LPARAM>(&names));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
  });
  return names;
}

}  // namespace quib::editor::win32
