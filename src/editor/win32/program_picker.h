// The two buttons that fill EXCLUDEPROGRAMS, on the options page and on the page of all keys:
// the program that was in front when the settings program started, and a running program picked
// from a menu.
#pragma once

#include <windows.h>

#include <string>

namespace quib::editor::win32 {

class ProgramPicker {
 public:
  // Takes the program in front: made before the settings program's window, which then comes to
  // the front.
  ProgramPicker();

  const std::string& front() const { return front_; }
  // The caption of the button that adds it.
  std::wstring FrontCaption() const;
  // The program goes at the end of the list in the edit, which stores it as typing would.
  static void Add(HWND edit, const std::string& program);
  // The running programs as a menu under the button; the one chosen goes into the edit.
  void Pick(HWND edit, HWND button, HWND owner);
  // WM_MENUCHAR of the owner while the menu is open.
  LRESULT OnMenuChar(wchar_t letter, HMENU menu) const;

 private:
  std::string front_;
  HMENU menu_ = nullptr;
};

}  // namespace quib::editor::win32
