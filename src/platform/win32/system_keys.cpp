#include "platform/win32/system_keys.h"

#include <windows.h>

#include <string>

#include "platform/win32/code_page.h"
#include "platform/win32/foreground.h"
#include "platform/win32/handles.h"

namespace quib::win32 {
namespace {

// The window that holds a thread's input: its active window, else its focus.
HWND InputWindow(DWORD thread) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread, &info)) return nullptr;
  return info.hwndActive ? info.hwndActive : info.hwndFocus;
}

// A hand's own modifier goes with its scan code, and the right-hand Ctrl and Alt and both
// Windows keys as the extended keys they are: without the flag Windows takes the right-hand
// Ctrl for the left-hand one. The generic keys go as the sender has always sent them.
bool RightHandOrWindows(std::uint8_t vk) {
  return vk == VK_RCONTROL || vk == VK_RMENU || vk == VK_LWIN || vk == VK_RWIN;
}

bool OneHandsModifier(std::uint8_t vk) {
  return (vk >= VK_LSHIFT && vk <= VK_RMENU) || vk == VK_LWIN || vk == VK_RWIN;
}

}  // namespace

void SystemKeys::KeybdEvent(std::uint8_t vk, bool up) {
  DWORD flags = up ? KEYEVENTF_KEYUP : 0;
  BYTE scan = 0;
  if (OneHandsModifier(vk)) {
    scan = static_cast<BYTE>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    if (RightHandOrWindows(vk)) flags |= KEYEVENTF_EXTENDEDKEY;
  }
  keybd_event(vk, scan, flags, 0);
}

bool SystemKeys::KeyDown(std::uint8_t vk) {
  return ::GetAsyncKeyState(vk) < 0;
}

std::int16_t SystemKeys::KeyForChar(char c) {
  return VkKeyScanA(c);
}

// The texts are code page 932 whatever the system's code page, so their lead bytes are too.
bool SystemKeys::IsDBCSLeadByte(std::uint8_t byte) {
  return IsDBCSLeadByteEx(CodePage932, byte) != FALSE;
}

WindowHandle SystemKeys::GetForegroundWindow() {
  return ToNumber(::GetForegroundWindow());
}

std::uint32_t SystemKeys::GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) {
  DWORD process = 0;
  DWORD thread = ::GetWindowThreadProcessId(FromNumber<HWND>(window), &process);
  if (processId) *processId = process;
  return thread;
}

std::uint32_t SystemKeys::GetCurrentThreadId() {
  return ::GetCurrentThreadId();
}

// A thread whose window does not answer would hold our input with its own while attached.
bool SystemKeys::AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) {
  if (attach && !WindowAnswers(InputWindow(to))) return false;
  return ::AttachThreadInput(from, to, attach) != FALSE;
}

// A program whose window in front does not answer is not idle, and would be waited for the
// whole time.
void SystemKeys::WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) {
  HWND front = ::GetForegroundWindow();
  DWORD frontProcess = 0;
  ::GetWindowThreadProcessId(front, &frontProcess);
  if (frontProcess == processId && !WindowAnswers(front)) return;
  constexpr DWORD AllAccess = 0x1F0FFF;
  HANDLE process = OpenProcess(AllAccess, FALSE, processId);
  if (!process) return;
  ::WaitForInputIdle(process, timeoutMs);
  CloseHandle(process);
}

WindowHandle SystemKeys::GetFocus() {
  return ToNumber(::GetFocus());
}

// One UTF-16 character reaches a window of any code page: the system converts it for a window
// that takes bytes, where two byte messages would each be read as a character of its own.
void SystemKeys::PostCharacter(WindowHandle window, std::uint8_t lead, std::uint8_t trail,
                               std::intptr_t lParam) {
  const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::wstring character = Widen(std::string_view(bytes, 2));
  if (character.size() != 1) return;
  PostMessageW(FromNumber<HWND>(window), WM_CHAR, character[0], lParam);
}

bool SystemKeys::IsIconic(WindowHandle window) {
  return ::IsIconic(FromNumber<HWND>(window)) != FALSE;
}

bool SystemKeys::IsZoomed(WindowHandle window) {
  return ::IsZoomed(FromNumber<HWND>(window)) != FALSE;
}

// ShowWindow on another thread's window waits for that thread, which may never answer; the
// asynchronous form leaves the change in its queue.
void SystemKeys::ShowWindow(WindowHandle window, std::int32_t command) {
  HWND target = FromNumber<HWND>(window);
  if (OfThisThread(target)) {
    ::ShowWindow(target, command);
  } else {
    ShowWindowAsync(target, command);
  }
}

void SystemKeys::SetForegroundWindow(WindowHandle window) {
  BringToFront(FromNumber<HWND>(window));
}

}  // namespace quib::win32
