#include "platform/win32/code_page.h"
#include "platform/win32/win32_platform.h"

namespace quib::win32 {

// As the class library does around its boxes: the program's other windows take no input while
// one is open, so a click on the panel cannot start a second reload under the first's box.
std::vector<HWND> Win32Platform::beginModal() {
  ++modalDepth_;
  std::vector<HWND> disabled;
  for (Form& f : forms_) {
    if (f.window && IsWindowVisible(f.window) && IsWindowEnabled(f.window)) {
      EnableWindow(f.window, FALSE);
      disabled.push_back(f.window);
    }
  }
  return disabled;
}

// A close asked for while a box was open is answered now, with the exit question of its own.
void Win32Platform::endModal(const std::vector<HWND>& disabled) {
  for (HWND window : disabled) EnableWindow(window, TRUE);
  if (--modalDepth_ > 0 || !closeDeferred_) return;
  closeDeferred_ = false;
  if (HWND panel = form(FormId::FQuib1).window) PostMessageW(panel, WM_CLOSE, 0, 0);
}

// The box may come from a gesture made over another program: it asks for the foreground so
// that the answer can be typed.
BoxAnswer Win32Platform::ShowMessageBox(std::string_view text, std::string_view caption,
                                        BoxButtons buttons, BoxIcon icon) {
  UINT type = (buttons == BoxButtons::OkCancel ? MB_OKCANCEL : MB_OK) | MB_SETFOREGROUND;
  if (icon == BoxIcon::Stop) type |= MB_ICONSTOP;
  std::vector<HWND> disabled = beginModal();
  int answer = MessageBoxW(application_, Widen(text).c_str(), Widen(caption).c_str(), type);
  endModal(disabled);
  return answer == IDOK ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

}  // namespace quib::win32
