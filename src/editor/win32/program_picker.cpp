#include "editor/win32/program_picker.h"

#include <vector>

#include "editor/texts.h"
#include "editor/win32/controls.h"
#include "editor/win32/running_programs.h"
#include "settings/program_names.h"

namespace quib::editor::win32 {
namespace {

// A single character is converted in place of the pointer's low word.
wchar_t Upper(wchar_t c) {
  return static_cast<wchar_t>(
      reinterpret_cast<std::uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(std::uintptr_t{c}))));
}

}  // namespace

ProgramPicker::ProgramPicker() : front_(ProgramInFront()) {}

std::wstring ProgramPicker::FrontCaption() const {
  return front_.empty() ? Wide(text::NoProgramInFront)
                        : Format(text::AddProgramInFront, Wide(front_));
}

void ProgramPicker::Add(HWND edit, const std::string& program) {
  std::optional<std::string> list = ToCp932(WindowText(edit));
  if (!list || program.empty()) return;
  SetWindowTextW(edit, Wide(WithProgram(*list, program)).c_str());
}

void ProgramPicker::Pick(HWND edit, HWND button, HWND owner) {
  const std::vector<std::string> programs = ProgramsWithWindows();
  HMENU menu = CreatePopupMenu();
  for (std::size_t i = 0; i < programs.size(); ++i) {
    AppendMenuW(menu, MF_STRING, i + 1, Wide(programs[i]).c_str());
  }
  if (programs.empty()) {
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, Wide(text::NoRunningProgram).c_str());
  }
  RECT r;
  GetWindowRect(button, &r);
  menu_ = menu;
  const auto chosen = static_cast<std::size_t>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.bottom, 0, owner, nullptr));
  menu_ = nullptr;
  DestroyMenu(menu);
  if (chosen > 0 && chosen <= programs.size()) Add(edit, programs[chosen - 1]);
}

// The names have no access keys: a letter chooses the one name that begins with it, or moves on
// to the next of several that do, as in a list. (Wine takes only the choice, not the move.)
LRESULT ProgramPicker::OnMenuChar(wchar_t letter, HMENU menu) const {
  if (menu != menu_ || !menu) return MAKELRESULT(0, MNC_IGNORE);
  const int count = GetMenuItemCount(menu);
  int current = -1;
  std::vector<int> matching;
  for (int i = 0; i < count; ++i) {
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) current = i;
    wchar_t name[2] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), name, 2, MF_BYPOSITION);
    if (name[0] && Upper(name[0]) == Upper(letter)) matching.push_back(i);
  }
  if (matching.empty()) return MAKELRESULT(0, MNC_IGNORE);
  if (matching.size() == 1) return MAKELRESULT(matching[0], MNC_EXECUTE);
  for (int i : matching) {
    if (i > current) return MAKELRESULT(i, MNC_SELECT);
  }
  return MAKELRESULT(matching[0], MNC_SELECT);
}

}  // namespace quib::editor::win32
