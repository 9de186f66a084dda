// The command page's list: the table in order with what starts each command, and the buttons
// that add, duplicate, remove and move entries.
#pragma once

#include <windows.h>

#include <functional>

#include "editor/win32/command_selection.h"
#include "platform/portable/program_name_cache.h"
#include "platform/win32/program_description.h"

namespace quib::editor::win32 {

class CommandList {
 public:
  // selected: after the selection moved to another entry, or to none.
  CommandList(CommandSelection& command, std::function<void()> selected)
      : command_(command), selected_(std::move(selected)) {}

  void Create();
  // The list takes what the window gains in height and all of its width; the bottom of its
  // row of buttons, in layout units.
  int Layout(int top, int height);
  // The rows from the model, the summaries with them.
  void Fill();
  // The entry marked in the list; the fields are the caller's.
  void Mark(std::size_t index);
  // The buttons that need an entry, or one above or below it.
  void EnableButtons();

  bool OnCommand(int id, int code);
  bool OnNotify(const NMHDR& header);

 private:
  void tableEdit(int id);

  CommandSelection& command_;
  std::function<void()> selected_;
  quib::win32::ProgramDescriptions descriptions_;
  ProgramNameCache programs_{descriptions_};
};

}  // namespace quib::editor::win32
