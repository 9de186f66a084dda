// The command page: the table in order with what starts each command, the buttons that add,
// duplicate, remove and move entries, and the editor of the selected command's keys.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command_keys.h"
#include "editor/win32/gesture_pad.h"

namespace quib::editor::win32 {

class EditorWindow;

class CommandPage {
 public:
  explicit CommandPage(EditorWindow& editor) : editor_(editor) {}
  ~CommandPage() {
    if (codeFont_) DeleteObject(codeFont_);
  }
  CommandPage(const CommandPage&) = delete;
  CommandPage& operator=(const CommandPage&) = delete;

  void Create(HWND parent);
  void Layout();
  void Show(bool visible);
  // The model was replaced (a save, a reload): the list again, the selection where it was.
  void Reload();
  void Select(std::size_t index);
  // The entry selected and the field of the key in front, for a value it refused.
  void Focus(std::size_t index, CommandField field);
  // After an edit: the summaries of the list and the notes beside the fields.
  void NotesChanged();
  std::optional<std::size_t> selected() const { return selected_; }

  bool OnCommand(int id, int code);
  bool OnNotify(const NMHDR& header);
  // The text colour of a note, or nullopt for a control that is no note.
  std::optional<COLORREF> NoteColour(HWND control) const;

 private:
  HWND item(int id) const { return GetDlgItem(parent_, id); }
  void fillList();
  void loadFields();
  void editText(int id, CommandField field);
  void refuse(CommandField field, std::wstring_view typed, std::wstring note);
  void setField(CommandField field, const std::string& value);
  void setNote(int id, const std::wstring& text, COLORREF colour);
  void fieldNotes();
  void drawPicture();
  void makeCodeFont();
  void hotKeyChanged();
  void runPosChanged();
  void pagesChanged();  // PALETTE
  void useLastGesture();
  void browseFile();
  void browseFolder();
  void tableEdit(int id);

  EditorWindow& editor_;
  HWND parent_ = nullptr;
  std::vector<HWND> controls_;
  std::optional<std::size_t> selected_;
  bool loading_ = false;  // the fields are being filled from the model, not edited
  void strokeFinished(int id);
  GesturePad pad_{GesturePad::Kind::Record}, trial_{GesturePad::Kind::Trial};
  HFONT codeFont_ = nullptr;  // the gesture field's
  std::vector<std::pair<int, COLORREF>> noteColours_;
};

}  // namespace quib::editor::win32
