#include "editor/no_gesture.h"

namespace quib::editor {

std::string NoGestureCode(const SettingsModel& model, std::size_t index) {
  if (index == 0) return "";
  for (std::size_t i = index + 1; i < model.commandCount(); ++i) {
    const std::string code = model.Text(i, CommandField::ACTCODE);
    if (!code.empty() && code != "NONE") return "";
  }
  return "NONE";
}

}  // namespace quib::editor
