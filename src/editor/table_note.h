// The status line's note on what the table leaves out: sections a save will start loading, or
// sections past its end that Quib.exe does not load. Code page 932; empty for none.
#pragma once

#include <string>

#include "editor/settings_model.h"

namespace quib::editor {

std::string TableNote(const SettingsModel& model);

}  // namespace quib::editor
