#include "editor/table_note.h"

#include "editor/texts.h"

namespace quib::editor {

std::string TableNote(const SettingsModel& model) {
  for (std::size_t i = 0; i < model.commandCount(); ++i) {
    if (model.Wakes(i)) return std::string(text::WakingStatus);
  }
  std::string hidden;
  for (std::size_t n : model.HiddenSections())
    hidden += (hidden.empty() ? "CMD" : ", CMD") + std::to_string(n);
  if (hidden.empty()) return "";
  std::string note(text::HiddenStatus);
  note.replace(note.find("%s"), 2, hidden);
  note.replace(note.find("%s"), 2, "CMD" + std::to_string(model.commandCount()));
  return note;
}

}  // namespace quib::editor
