// Synthesised keys and the foreground window they go to.
#pragma once

#include <cstdint>

#include "platform/desktop_types.h"

namespace quib {

class KeySynthesis {
 public:
  virtual ~KeySynthesis() = default;
  virtual void KeybdEvent(std::uint8_t vk, bool up) = 0;
  // Whether the key is down now, as the system's key state has it: keys synthesised count.
  virtual bool KeyDown(std::uint8_t vk) = 0;
  // The layout's key for c as VkKeyScan gives it; -1 when the layout has no key for c.
  virtual std::int16_t KeyForChar(char c) = 0;
  virtual bool IsDBCSLeadByte(std::uint8_t byte) = 0;
  virtual WindowHandle GetForegroundWindow() = 0;
  virtual std::uint32_t GetWindowThreadProcessId(WindowHandle window, std::uint32_t* processId) = 0;
  virtual std::uint32_t GetCurrentThreadId() = 0;
  virtual bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) = 0;
  // Opens the process, waits until it is idle for input (at most timeoutMs) and closes it.
  virtual void WaitForInputIdle(std::uint32_t processId, std::uint32_t timeoutMs) = 0;
  virtual WindowHandle GetFocus() = 0;
  // Posts one double-byte character of code page 932 to the window as a character message.
  virtual void PostCharacter(WindowHandle window, std::uint8_t lead, std::uint8_t trail,
                             std::intptr_t lParam) = 0;
  virtual bool IsIconic(WindowHandle window) = 0;
  virtual bool IsZoomed(WindowHandle window) = 0;
  virtual void ShowWindow(WindowHandle window, std::int32_t command) = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;
};

}  // namespace quib
