// A window class whose windows each belong to one object: the object given to CreateWindowExW
// answers every message from its creation on.
#pragma once

#include <windows.h>

namespace quib::win32 {

// Named from inside T, so that its private members may be given.
template <class T, HWND T::*Window, LRESULT (T::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    static_cast<T*>(create->lpCreateParams)->*Window = window;
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? (self->*Handle)(message, wParam, lParam)
              : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib::win32
