// The trial area's answer: which command a finished stroke would start, looked up as the
// program looks a selection gesture up, in the table as it stands in the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/settings_model.h"

namespace quib::editor {

// The first command whose gesture is the trace and whose RUNPOS accepts the cell (as
// RunPosCell gives it, 0 on a dividing line); the scan
// stops at the first NONE, as the program's does. nullopt: none would start.
std::optional<std::size_t> CommandForTrace(const SettingsModel& model, std::string_view trace,
                                           int cell);

}  // namespace quib::editor
