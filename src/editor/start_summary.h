// What starts a command, in the settings program's Japanese: its gesture (and the cells it is
// taken from), its hot key, its screen corner or edge, its notification-area icon, each marked
// where the system switches that way of starting off. Code page 932.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/settings_model.h"
#include "platform/program_display_names.h"

namespace quib::editor {

// The programs a command is limited to are named as the user knows them ("メモ帳の上で ...").
std::string StartSummary(const SettingsModel& model, std::size_t index,
                         ProgramDisplayNames& programs);

// "Alt+←" for a sequence of modifiers and one key, as a keyboard's caps say it; anything longer
// is shown as written.
std::string SpelledKeys(std::string_view keys);

// A trace's letters as the quadrants they name ("左上 → 右上"); a letter that names none is "?".
std::string SpelledTrace(std::string_view trace);

}  // namespace quib::editor
