#include "platform/win32/code_page.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {

// As the class library does around its boxes: the program's other windows take no input while
// one is open, so a click on the panel cannot start a second reload under the first's box.
std::vector<HWND> Win32Platform::disableTaskWindows() {
  std::vector<HWND> disabled;
  for (Form& f : forms_) {
    if (f.window && IsWindowVisible(f.window) && IsWindowEnabled(f.window)) {
      EnableWindow(f.window, FALSE);
      disabled.push_back(f.window);
    }
  }
  return disabled;
}

// The box may come from a gesture made over another program: it asks for the foreground so
// that the answer can be typed.
BoxAnswer Win32Platform::ShowMessageBox(std::string_view text, std::string_view caption,
                                        BoxButtons buttons, BoxIcon icon) {
  UINT type = (buttons == BoxButtons::OkCancel ? MB_OKCANCEL : MB_OK) | MB_SETFOREGROUND;
  if (icon == BoxIcon::Stop) type |= MB_ICONSTOP;
  std::vector<HWND> disabled = disableTaskWindows();
  int answer = MessageBoxW(application_, Widen(text).c_str(), Widen(caption).c_str(), type);
  for (HWND window : disabled) EnableWindow(window, TRUE);
  return answer == IDOK ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

}  // namespace quib::win32
