#include "platform/shortcut_text.h"
#include "platform/win32/code_page.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {

std::int16_t Win32Platform::GetAsyncKeyState(std::int32_t vk) {
  return ::GetAsyncKeyState(vk);
}

Point Win32Platform::GetCursorPos() {
  POINT p = {};
  ::GetCursorPos(&p);
  return {p.x, p.y};
}

std::int32_t Win32Platform::ScreenWidth() {
  return GetSystemMetrics(SM_CXSCREEN);
}

std::int32_t Win32Platform::ScreenHeight() {
  return GetSystemMetrics(SM_CYSCREEN);
}

// The key names of the current layout, as the class library asks for them.
ShortCut Win32Platform::TextToShortCut(std::string_view text) {
  return ParseShortCutText(text, [](std::uint8_t vk) {
    UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    char name[256] = {};
    int length = GetKeyNameTextA(static_cast<LONG>(scan << 16), name, sizeof name);
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
  });
}

void Win32Platform::KeybdEvent(std::uint8_t vk, bool up) {
  keybd_event(vk, 0, up ? KEYEVENTF_KEYUP : 0, 0);
}

std::int16_t Win32Platform::KeyForChar(char c) {
  return VkKeyScanA(c);
}

// The texts are code page 932 whatever the system's code page, so their lead bytes are too.
bool Win32Platform::IsDBCSLeadByte(std::uint8_t byte) {
  return IsDBCSLeadByteEx(CodePage932, byte) != FALSE;
}

WindowHandle Win32Platform::GetForegroundWindow() {
  return ToNumber(::GetForegroundWindow());
}

std::uint32_t Win32Platform::GetWindowThreadProcessId(WindowHandle window,
                                                      std::uint32_t* processId) {
  DWORD process = 0;
  DWORD thread = ::GetWindowThreadProcessId(FromNumber<HWND>(window), &process);
  if (processId) *processId = process;
  return thread;
}

bool Win32Platform::AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) {
  return ::AttachThreadInput(from, to, attach) != FALSE;
}

void Win32Platform::WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) {
  constexpr DWORD AllAccess = 0x1F0FFF;
  HANDLE process = OpenProcess(AllAccess, FALSE, processId);
  if (!process) return;
  ::WaitForInputIdle(process, timeoutMs);
  CloseHandle(process);
}

WindowHandle Win32Platform::GetFocus() {
  return ToNumber(::GetFocus());
}

void Win32Platform::PostWindowMessage(WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) {
  PostMessageA(FromNumber<HWND>(window), message, wParam, lParam);
}

bool Win32Platform::IsIconic(WindowHandle window) {
  return ::IsIconic(FromNumber<HWND>(window)) != FALSE;
}

bool Win32Platform::IsZoomed(WindowHandle window) {
  return ::IsZoomed(FromNumber<HWND>(window)) != FALSE;
}

void Win32Platform::ShowWindow(WindowHandle window, std::int32_t command) {
  ::ShowWindow(FromNumber<HWND>(window), command);
}

void Win32Platform::SetForegroundWindow(WindowHandle window) {
  HWND target = FromNumber<HWND>(window);
  if (::SetForegroundWindow(target)) return;
  // Windows lets only the process with the last input take the foreground, and polled key
  // states are no input of ours; sharing the input state of the window in front lifts that.
  DWORD front = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
  DWORD own = ::GetCurrentThreadId();
  if (front == 0 || front == own || !::AttachThreadInput(own, front, TRUE)) return;
  ::SetForegroundWindow(target);
  ::AttachThreadInput(own, front, FALSE);
}

}  // namespace quib::win32
