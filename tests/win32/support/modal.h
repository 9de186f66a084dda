// Acts on the next modal box of this thread while it is open: the box's own message loop
// delivers a thread timer, whose callback finds the box and hands it to the test.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace quib::test {

// Runs act(box) once, on the first #32770 window of this thread that shows up.
class WhenBoxOpens {
 public:
  explicit WhenBoxOpens(std::function<void(HWND)> act);
  ~WhenBoxOpens();
  bool acted() const;
};

// The text of a message box: its static control with id 65535.
std::wstring MessageBoxText(HWND box);

}  // namespace quib::test
