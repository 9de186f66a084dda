// The program is aware of each monitor's DPI, so the pointer, the windows and the monitors all
// come in the same physical pixels.
#include "platform/win32/desktop.h"

#include <windows.h>

#include <dwmapi.h>

#include <optional>
#include <vector>

#include "platform/win32/program_name.h"

namespace quib::win32 {
namespace {

Rect FromRect(const RECT& r) {
  return {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
          static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)};
}

std::optional<Rect> MonitorRect(HMONITOR monitor) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return FromRect(info.rcMonitor);
}

// Clicked, the desktop hands the foreground to one of the shell's wallpaper windows rather than
// to the shell window itself; both cover the whole monitor.
bool IsDesktop(HWND window, DWORD process) {
  HWND shell = GetShellWindow();
  if (window == shell || window == GetDesktopWindow()) return true;
  DWORD shellProcess = 0;
  if (!shell || !::GetWindowThreadProcessId(shell, &shellProcess) || shellProcess != process) {
    return false;
  }
  wchar_t name[16] = {};
  return GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"WorkerW";
}

// An app suspended or on another virtual desktop may keep the foreground unseen (Windows 8 on;
// before that, and under Wine, the attribute is refused and the window counts as seen).
bool IsCloaked(HWND window) {
  DWORD cloaked = 0;
  return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

}  // namespace

std::optional<Rect> MonitorAt(Point p) {
  return MonitorRect(MonitorFromPoint({p.x, p.y}, MONITOR_DEFAULTTONULL));
}

namespace {

// The integrity level's RID of a process's token; none when the token cannot be read.
std::optional<DWORD> IntegrityLevel(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  std::optional<DWORD> level;
  if (size && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
    PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
    level = *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1);
  }
  CloseHandle(token);
  return level;
}

// A token we may not read counts as not above us: the notice is for the case we can tell.
bool AboveOurIntegrity(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return false;
  std::optional<DWORD> theirs = IntegrityLevel(process);
  CloseHandle(process);
  std::optional<DWORD> ours = IntegrityLevel(GetCurrentProcess());
  return theirs && ours && *theirs > *ours;
}

}  // namespace

std::optional<FrontWindow> WindowInFront(bool withProgram) {
  return DescribeWindow(::GetForegroundWindow(), withProgram);
}

std::optional<FrontWindow> DescribeWindow(HWND window, bool withProgram) {
  DWORD process = 0;
  if (!window || !::GetWindowThreadProcessId(window, &process)) return std::nullopt;
  FrontWindow front;
  front.ours = process == GetCurrentProcessId();
  front.desktop = IsDesktop(window, process);
  front.shown = IsWindowVisible(window) && !::IsIconic(window) && !IsCloaked(window);
  front.titled = (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  RECT bounds = {};
  if (GetWindowRect(window, &bounds)) front.bounds = FromRect(bounds);
  front.monitor = MonitorRect(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)).value_or(Rect{});
  if (withProgram && !front.ours) {
    front.program = WindowProgramFileName(window);
    front.above = AboveOurIntegrity(process);
  }
  return front;
}

}  // namespace quib::win32
