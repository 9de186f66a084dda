#include "editor/win32/system_page.h"

#include "editor/win32/editor_window.h"

namespace quib::editor::win32 {

void SystemPage::Create(HWND parent) {
  parent_ = parent;
}
void SystemPage::Layout() {}
void SystemPage::Show(bool visible) {
  visible_ = visible;
}
void SystemPage::Reload() {}
void SystemPage::NotesChanged() {}
bool SystemPage::OnCommand(int, int) {
  return false;
}
bool SystemPage::OnNotify(const NMHDR&) {
  return false;
}
std::optional<COLORREF> SystemPage::NoteColour(HWND) const {
  return std::nullopt;
}

}  // namespace quib::editor::win32
