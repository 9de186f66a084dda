// The key requirements of a command's hot key.
#pragma once

#include "platform/input.h"
#include "settings/command_table.h"

namespace quib {

// Stores the hot key of a converted HOTKEY text: code 0 becomes NoCommand, and every modifier
// must be held when it is part of the hot key and up when it is not.
void StoreHotKey(CommandEntry& entry, const ShortCut& shortCut);

}  // namespace quib
