// What the gesture field's "none" button writes. A missing ACTCODE reads as NONE, and the
// gesture scan stops at the first NONE: in CMD0 it switches every gesture off, window services
// included, and anywhere else it silences the gestures of the commands after it. So the button
// gives NONE (which reads as no key) only where nothing after it has a gesture, and an empty
// ACTCODE, which matches no trace and stops nothing, everywhere else.
#pragma once

#include <cstddef>
#include <string>

#include "editor/settings_model.h"

namespace quib::editor {

std::string NoGestureCode(const SettingsModel& model, std::size_t index);

}  // namespace quib::editor
