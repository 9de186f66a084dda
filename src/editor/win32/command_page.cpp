#include "editor/win32/command_page.h"

#include "editor/win32/control_ids.h"
#include "editor/win32/editor_window.h"

namespace quib::editor::win32 {

constexpr int kListTop = 44, kListRise = 160 - kChoiceRowHeight, kEditorGap = 12,
              kRightColumn = 508;

void CommandPage::Create(HWND parent) {
  command_.parent = parent;
  list_.Create();
  fields_.Create();
  typing_.Create();
  pad_.Create();
  command_.SetFont(command_.editor.font());
}

void CommandPage::Layout() {
  command_.SetFont(command_.editor.font());
  // The list takes what the window gains in height, the fields and the pad share what it gains
  // in width; they keep their height and sit below the list.
  const EditorWindow::Size units = command_.editor.units();
  const int wider = units.width - kMinimumClientWidth, wide = wider / 2;
  const int listHeight = units.height - kPreferredClientHeight + kListRise;
  const int top = list_.Layout(kListTop, listHeight) + kEditorGap;
  fields_.Layout(top, wide);
  typing_.Layout(top, wide);
  pad_.Layout(kRightColumn + wide, top, wider - wide);
}

void CommandPage::Show(bool visible) {
  for (HWND control : command_.controls) ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
  if (visible) typing_.ShowChoice();
}

void CommandPage::Reload() {
  std::optional<std::size_t> keep = command_.index;
  list_.Fill();
  std::size_t count = command_.editor.model().commandCount();
  if (count == 0) {
    command_.index.reset();
    loadFields();
  } else {
    Select(keep && *keep < count ? *keep : 0);
  }
}

void CommandPage::Select(std::size_t index) {
  list_.Mark(index);
  loadFields();
}

void CommandPage::loadFields() {
  command_.loading = true;
  const bool any = command_.index.has_value();
  for (HWND control : command_.controls) {
    int id = GetDlgCtrlID(control);
    if (id > IdDown && id != IdNotes) EnableWindow(control, any);
  }
  list_.EnableButtons();
  fields_.Load();
  typing_.Load();
  pad_.Load();
  command_.loading = false;
  fieldNotes();
}

void CommandPage::NotesChanged() {
  list_.Fill();
  fieldNotes();
}

void CommandPage::fieldNotes() {
  const std::vector<Finding> findings = command_.Findings();
  fields_.NotesChanged(findings);
  typing_.NotesChanged(findings);
  pad_.NotesChanged(findings);
}

bool CommandPage::Focus(const RefusedPlace& place) {
  if (!place.entry) return false;
  Select(*place.entry);
  if (!fields_.Focus(place.field) && !typing_.Focus(place.field)) pad_.Focus(place.field);
  return true;
}

bool CommandPage::OnCommand(int id, int code) {
  return list_.OnCommand(id, code) || fields_.OnCommand(id, code) || typing_.OnCommand(id, code) ||
         pad_.OnCommand(id, code);
}

bool CommandPage::PreTranslate(const MSG& message) {
  return typing_.PreTranslate(message) || pad_.PreTranslate(message);
}

bool CommandPage::OnNotify(const NMHDR& header) {
  return list_.OnNotify(header);
}

std::optional<COLORREF> CommandPage::NoteColour(HWND control) const {
  return command_.NoteColour(control);
}

}  // namespace quib::editor::win32
