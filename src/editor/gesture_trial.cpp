#include "editor/gesture_trial.h"

#include <string>

#include "settings/command_table.h"

namespace quib::editor {

std::optional<std::size_t> CommandForTrace(const SettingsModel& model, std::string_view trace,
                                           int cell) {
  if (trace.empty()) return std::nullopt;
  const std::size_t kept = Info(CommandField::ACTCODE).byteLimit;
  for (std::size_t i = 0; i < model.commandCount(); ++i) {
    const std::string code = model.Text(i, CommandField::ACTCODE).substr(0, kept);
    if (code == "NONE") break;
    if (code == trace && RunPosAccepts(model.Text(i, CommandField::RUNPOS), cell)) return i;
  }
  return std::nullopt;
}

}  // namespace quib::editor
