// The command page: the list of the table, the fields of the selected command's keys, and the
// pad of how it starts, over one shared selection.
#pragma once

#include <windows.h>

#include <optional>

#include "editor/win32/command_list.h"
#include "editor/win32/command_pad.h"
#include "editor/win32/command_selection.h"
#include "editor/win32/key_fields.h"
#include "editor/win32/page.h"
#include "editor/win32/typing_fields.h"

namespace quib::editor::win32 {

class EditorWindow;

class CommandPage : public Page {
 public:
  explicit CommandPage(EditorWindow& editor) : command_(editor) {}

  void Create(HWND parent) override;
  void Layout() override;
  void Show(bool visible) override;
  // The list again, the selection where it was.
  void Reload() override;
  // The summaries of the list and the notes beside the fields.
  void NotesChanged() override;
  bool Focus(const RefusedPlace& place) override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(const NMHDR& header) override;
  bool PreTranslate(const MSG& message) override;
  std::optional<COLORREF> NoteColour(HWND control) const override;

  void Select(std::size_t index);
  std::optional<std::size_t> selected() const { return command_.index; }

 private:
  void loadFields();
  void fieldNotes();

  CommandSelection command_;
  CommandList list_{command_, [this] { loadFields(); }};
  KeyFields fields_{command_};
  TypingFields typing_{command_};
  CommandPad pad_{command_};
};

}  // namespace quib::editor::win32
