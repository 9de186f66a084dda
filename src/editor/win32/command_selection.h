// What the command page's parts (the list, the fields, the pad) share: the entry they show and
// edit, the page's controls, and the notes beside the fields with their colours.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/check_notes.h"
#include "editor/command_keys.h"

namespace quib::editor::win32 {

class EditorWindow;

inline constexpr COLORREF kErrorColour = RGB(192, 0, 0), kWarningColour = RGB(160, 96, 0),
                          kPlainColour = RGB(64, 64, 64);
// Below the name, the choice between starting a program and typing keys.
inline constexpr int kChoiceRowHeight = 30;

class CommandSelection {
 public:
  explicit CommandSelection(EditorWindow& editor) : editor(editor) {}

  EditorWindow& editor;
  HWND parent = nullptr;
  std::vector<HWND> controls;  // every control of the page, in the order made
  std::optional<std::size_t> index;
  bool loading = false;  // the fields are being filled from the model, not edited

  HWND item(int id) const { return GetDlgItem(parent, id); }
  // A control of the page, in the window's font.
  HWND Add(const wchar_t* cls, std::wstring_view text, DWORD style, int id, DWORD exStyle = 0);
  // A field's label, and the line under it for the check's note.
  void AddLabel(std::string_view text, int id);
  void AddNote(int id);
  void SetFont(HFONT font) const;

  // The check's findings on the selected entry; none without one.
  std::vector<Finding> Findings() const;
  // Stores a value the user chose into the selected entry.
  void SetField(CommandField field, const std::string& value);
  // Stores an edit's text, or keeps it as refused with its note; false while nothing is edited.
  bool EditText(int id, CommandField field);
  void Refuse(CommandField field, std::wstring_view typed, std::wstring note);
  // A field's note; a value the field refused shows its own note instead.
  void ShowNote(int noteId, CommandField field, std::wstring text, COLORREF colour);
  // The note from the field's most severe finding, or the plain text without one.
  void ShowFindingNote(int noteId, CommandField field, const std::vector<Finding>& findings,
                       std::wstring plain = {});
  std::optional<COLORREF> NoteColour(HWND control) const;

 private:
  std::vector<std::pair<int, COLORREF>> noteColours_;
};

}  // namespace quib::editor::win32
