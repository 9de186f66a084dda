// The command page's choice between starting a program and typing keys, and in place of the
// program's fields, the keys to type: the field, its recorder, and the list of the notation's
// names to insert at the caret.
#pragma once

#include <windows.h>

#include <imm.h>

#include <vector>

#include "editor/win32/command_selection.h"

namespace quib::editor::win32 {

class TypingFields {
 public:
  explicit TypingFields(CommandSelection& command) : command_(command) {}

  void Create();
  // top: the fields' top, as for the other fields; width: their share of the window's gain.
  void Layout(int top, int width);
  void Load();
  // After the page shows its controls: the program's fields or the keys', by the choice.
  void ShowChoice();
  void NotesChanged(const std::vector<Finding>& findings);
  bool Focus(CommandField field);
  bool OnCommand(int id, int code);
  // The recorder takes the keys pressed in the keys field before the dialog's navigation and
  // the window's menu can act on them.
  bool PreTranslate(const MSG& message);

 private:
  bool typing() const;
  void choose(bool types);
  void keysEdited();
  void insertName();
  void startRecording();
  void stopRecording();
  void recordKey(std::uint8_t vk);

  CommandSelection& command_;
  bool recording_ = false;
  // The keys of a recorded combination going up: theirs, not the dialog's or the menu's.
  bool releasing_ = false;
  std::uint8_t recorded_ = 0;
  HIMC ime_ = nullptr;  // the field's input context, set aside while recording
};

}  // namespace quib::editor::win32
