#include "editor/win32/command_list.h"

#include <commctrl.h>

#include <algorithm>

#include "editor/start_summary.h"
#include "editor/texts.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/controls.h"
#include "editor/win32/editor_window.h"
#include "editor/win32/finding_texts.h"

namespace quib::editor::win32 {

constexpr int kButtonWidth = 88, kButtonStep = 94, kButtonHeight = 26, kButtonGap = 6;

void CommandList::Create() {
  const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
  HWND list =
      command_.Add(WC_LISTVIEWW, L"",
                   WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                   IdList, WS_EX_CLIENTEDGE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  const std::string_view columns[] = {text::ColumnNumber, text::ColumnDescription,
                                      text::ColumnStarts};
  for (int i = 0; i < 3; ++i) {
    std::wstring name = Wide(columns[i]);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = name.data();
    ListView_InsertColumn(list, i, &column);
  }
  command_.Add(WC_BUTTONW, Wide(text::AddButton), button, IdAdd);
  command_.Add(WC_BUTTONW, Wide(text::DuplicateButton), button, IdDuplicate);
  command_.Add(WC_BUTTONW, Wide(text::DeleteButton), button, IdDelete);
  command_.Add(WC_BUTTONW, Wide(text::UpButton), button, IdUp);
  command_.Add(WC_BUTTONW, Wide(text::DownButton), button, IdDown);
}

int CommandList::Layout(int top, int height) {
  const Scale& s = command_.editor.scale();
  const EditorWindow::Size units = command_.editor.units();
  const int wider = units.width - kMinimumClientWidth, wide = wider / 2;
  HWND list = command_.item(IdList);
  Place(list, s, 16, top, units.width - 32, height);
  ListView_SetColumnWidth(list, 0, s(60));
  ListView_SetColumnWidth(list, 1, s(240 + wide));
  ListView_SetColumnWidth(list, 2, s(640 + wider - wide));
  const int buttons = top + height + kButtonGap;
  int x = 16;
  for (int id : {IdAdd, IdDuplicate, IdDelete, IdUp, IdDown}) {
    Place(command_.item(id), s, x, buttons, kButtonWidth, kButtonHeight);
    x += kButtonStep;
  }
  return buttons + kButtonHeight;
}

void CommandList::Fill() {
  HWND list = command_.item(IdList);
  const SettingsModel& model = command_.editor.model();
  int count = static_cast<int>(model.commandCount());
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  while (ListView_GetItemCount(list) > count)
    ListView_DeleteItem(list, ListView_GetItemCount(list) - 1);
  while (ListView_GetItemCount(list) < count) {
    LVITEMW entry = {};
    entry.mask = LVIF_TEXT;
    entry.iItem = ListView_GetItemCount(list);
    std::wstring empty;
    entry.pszText = empty.data();
    ListView_InsertItem(list, &entry);
  }
  for (int i = 0; i < count; ++i) {
    std::size_t n = static_cast<std::size_t>(i);
    std::wstring number = L"CMD" + std::to_wstring(i);
    std::wstring name = Wide(CutAtCharacter(model.Text(n, CommandField::DISCRIPTION),
                                            Info(CommandField::DISCRIPTION).byteLimit));
    std::wstring starts = Wide(StartSummary(model, n, programs_));
    if (model.Wakes(n)) starts = Wide(text::WakingMark) + L" " + starts;
    ListView_SetItemText(list, i, 0, number.data());
    ListView_SetItemText(list, i, 1, name.data());
    ListView_SetItemText(list, i, 2, starts.data());
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void CommandList::Mark(std::size_t index) {
  HWND list = command_.item(IdList);
  command_.index = index;
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(list, static_cast<int>(index), LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, static_cast<int>(index), FALSE);
}

void CommandList::EnableButtons() {
  const std::optional<std::size_t>& at = command_.index;
  const bool any = at.has_value();
  EnableWindow(command_.item(IdDuplicate), any);
  EnableWindow(command_.item(IdDelete), any);
  EnableWindow(command_.item(IdUp), any && *at > 0);
  EnableWindow(command_.item(IdDown), any && *at + 1 < command_.editor.model().commandCount());
}

void CommandList::tableEdit(int id) {
  EditorWindow& editor = command_.editor;
  SettingsModel& model = editor.model();
  std::optional<std::size_t>& at = command_.index;
  std::optional<std::size_t> select;
  if (id == IdAdd) {
    select = model.Add();
  } else if (!at) {
    return;
  } else if (id == IdDuplicate) {
    select = model.Duplicate(*at);
  } else if (id == IdDelete) {
    std::wstring name = Wide(model.Text(*at, CommandField::DISCRIPTION));
    if (editor.Ask(Format(text::DeleteQuestion, name), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return;
    model.Remove(*at);
    if (model.commandCount() > 0) select = std::min(*at, model.commandCount() - 1);
    at.reset();
  } else if (model.Move(*at, id == IdUp ? -1 : +1)) {
    select = id == IdUp ? *at - 1 : *at + 1;
  } else {
    return;
  }
  if (!select && (id == IdAdd || id == IdDuplicate)) {
    editor.Ask(Wide(text::TableFull), MB_OK | MB_ICONINFORMATION);
    return;
  }
  editor.Edited();
  if (select) Mark(*select);
  selected_();
  if (id == IdAdd) {
    // The placeholder name selected, so that what the user types replaces it.
    SetFocus(command_.item(IdDescription));
    SendMessageW(command_.item(IdDescription), EM_SETSEL, 0, -1);
  }
}

bool CommandList::OnCommand(int id, int code) {
  switch (id) {
    case IdAdd:
    case IdDuplicate:
    case IdDelete:
    case IdUp:
    case IdDown:
      if (code == BN_CLICKED) tableEdit(id);
      return true;
    default:
      return false;
  }
}

bool CommandList::OnNotify(const NMHDR& header) {
  if (header.idFrom != IdList || header.code != LVN_ITEMCHANGED) return false;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED) &&
      command_.index != static_cast<std::size_t>(change.iItem)) {
    command_.index = static_cast<std::size_t>(change.iItem);
    selected_();
  }
  return true;
}

}  // namespace quib::editor::win32
