// The settings program's command line: nothing, or one dropped path in double quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/settings_model.h"

namespace quib::editor {

// The path of the arguments (code page 932), quotes removed; nullopt for none. Blanks around it
// are dropped; an unquoted path is taken whole, blanks and all.
std::optional<std::string> DroppedPath(std::string_view arguments);

// The command for a dropped file or folder: the path to open, its name without an extension
// as the description, and its folder as the working folder.
Command CommandForPath(std::string_view path, bool isFolder);

}  // namespace quib::editor
