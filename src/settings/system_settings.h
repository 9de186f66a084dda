// The load of the settings file.
#pragma once

#include "quib/settings_state.h"

namespace quib {

struct Quib;

// Loads [SYSTEM] and the command table from Quib.Ini in the program folder. Throws QuibError
// ("範囲ﾁｪｯｸｴﾗｰ", "'%s' は整数ではありません") where the load stops.
void LoadSettings(Quib& q);

}  // namespace quib
