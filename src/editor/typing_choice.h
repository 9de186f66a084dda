// Whether a command starts its program or types keys into the window in front, as the command
// page's choice shows and sets it.
#pragma once

#include <cstddef>
#include <string>

#include "editor/settings_model.h"

namespace quib::editor {

// A command types when it has keys to send, or when the user chose typing and has not given the
// keys yet.
bool TypesKeys(const SettingsModel& model, std::size_t i);

// Typing keeps the command's program, its parameters and its folder as they are, for the way
// back; until keys are given, the empty keys are refused, so that no save makes a command the
// user meant to type start its program instead; missingNote says so, in the window's UTF-16.
// Starting the program empties the keys.
void ChooseTyping(SettingsModel& model, std::size_t i, bool types, std::u16string missingNote);

}  // namespace quib::editor
