// Handing dropped files and right presses on the icons to the settings program.
#pragma once

#include "platform/desktop_types.h"

namespace quib {

struct Quib;

void WMDropFiles(Quib& q, DropHandle drop);
void StartSettingsProgram(Quib& q);

}  // namespace quib
