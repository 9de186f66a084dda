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

// A child window of a class of its own, registered on first use, with a sunken edge and a cross
// pointer: a surface the user draws on.
template <class T, HWND T::*Window, LRESULT (T::*Handle)(UINT, WPARAM, LPARAM)>
HWND CreateDrawingChild(const wchar_t* className, HWND parent, int id, T* self) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW cls = {};
  cls.cbSize = sizeof cls;
  if (!GetClassInfoExW(instance, className, &cls)) {
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = ObjectWindowProc<T, Window, Handle>;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    cls.lpszClassName = className;
    RegisterClassExW(&cls);
  }
  return CreateWindowExW(WS_EX_CLIENTEDGE, className, L"", WS_CHILD, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, self);
}

}  // namespace quib::win32
