// The plain types every part of the seam speaks in: window and icon handles are opaque numbers.
#pragma once

#include <cstdint>

namespace quib {

// A top-level window anywhere on the desktop, ours or another program's; 0 is none.
using WindowHandle = std::uint64_t;
// An icon picture held by the platform; 0 is none.
using IconHandle = std::uint64_t;
// The files of one drop, valid until DragFinish.
using DropHandle = std::uint64_t;

enum class TimerId { Timer1, Timer2 };

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Screen pixels; right and bottom lie just outside, as in a Windows rectangle.
struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(Point p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  bool Covers(const Rect& r) const {
    return left <= r.left && top <= r.top && right >= r.right && bottom >= r.bottom;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Virtual-key codes and messages the core names.
namespace vk {
inline constexpr std::int32_t LButton = 0x01, RButton = 0x02, MButton = 0x04, Back = 0x08,
                              Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                              Escape = 0x1B, Space = 0x20;
// Each hand's own key, as GetAsyncKeyState and key synthesis tell them apart.
inline constexpr std::uint8_t LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3,
                              LMenu = 0xA4, RMenu = 0xA5, LWin = 0x5B, RWin = 0x5C;
}  // namespace vk

namespace msg {
inline constexpr std::uint32_t User = 0x0400, Char = 0x0102, LButtonDown = 0x0201,
                               LButtonDblClk = 0x0203, RButtonDown = 0x0204, RButtonDblClk = 0x0206;
}  // namespace msg

namespace show {
inline constexpr std::int32_t Normal = 1, Minimized = 2, Maximized = 3, Show = 5, Restore = 9;
}  // namespace show

}  // namespace quib
