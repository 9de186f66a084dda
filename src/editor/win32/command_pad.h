// The command page's pad: the right column, how the selected command starts. Its gesture with
// the drawing pad and the trial area, the screen cells a gesture may start in, its hot key, and
// the palette's pages that list it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "editor/win32/command_selection.h"
#include "editor/win32/gesture_pad.h"

namespace quib::editor::win32 {

class CommandPad {
 public:
  explicit CommandPad(CommandSelection& command) : command_(command) {}
  ~CommandPad() {
    if (codeFont_) DeleteObject(codeFont_);
  }
  CommandPad(const CommandPad&) = delete;
  CommandPad& operator=(const CommandPad&) = delete;

  void Create();
  // x: the column's left edge; width: its share of what the window gains in width.
  void Layout(int x, int top, int width);
  void Load();
  void NotesChanged(const std::vector<Finding>& findings);
  bool Focus(CommandField field);

  bool OnCommand(int id, int code);
  bool PreTranslate(const MSG& message);

 private:
  void makeCodeFont();
  void drawPicture();
  void strokeFinished(int id);
  void useLastGesture();
  void hotKeyChanged();
  void showHotKeyText(const std::string& hotkey);
  void storeHotKey(const std::string& hotkey);
  void runPosChanged();
  void pagesChanged();  // PALETTE
  // The programs the table's PROGRAMS name, to try the trial over; the one chosen stays.
  void fillTrialPrograms();
  std::string trialProgram() const;

  CommandSelection& command_;
  GesturePad pad_{GesturePad::Kind::Record}, trial_{GesturePad::Kind::Trial};
  HFONT codeFont_ = nullptr;  // the gesture field's
};

}  // namespace quib::editor::win32
