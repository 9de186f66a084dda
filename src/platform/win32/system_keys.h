// Keys synthesised into the system's input stream, and the windows of other programs they reach;
// Quib.exe and the palette type through the same calls.
#pragma once

#include "platform/key_synthesis.h"

namespace quib::win32 {

class SystemKeys final : public KeySynthesis {
 public:
  void KeybdEvent(std::uint8_t vk, bool up) override;
  bool KeyDown(std::uint8_t vk) override;
  std::int16_t KeyForChar(char c) override;
  bool IsDBCSLeadByte(std::uint8_t byte) override;
  WindowHandle GetForegroundWindow() override;
  std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentThreadId() override;
  bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) override;
  void WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) override;
  WindowHandle GetFocus() override;
  void PostCharacter(WindowHandle window, std::uint8_t lead, std::uint8_t trail,
                     std::intptr_t lParam) override;
  bool IsIconic(WindowHandle window) override;
  bool IsZoomed(WindowHandle window) override;
  void ShowWindow(WindowHandle window, std::int32_t command) override;
  void SetForegroundWindow(WindowHandle window) override;
};

}  // namespace quib::win32
