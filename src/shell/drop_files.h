#pragma once

#include "platform/platform.h"

namespace quib {

struct Quib;

void WMDropFiles(Quib& q, DropHandle drop);
void StartSettingsProgram(Quib& q);

}  // namespace quib
