#pragma once

#include "quib/engine_state.h"

namespace quib {

struct Quib;

// Whether the window in front keeps every trigger quiet: it covers its whole monitor with
// FULLSCREENOFF on, or its program is one of EXCLUDEPROGRAMS. Without either setting nothing is
// asked of the desktop. Called once per trigger, never on an idle tick.
bool QuietForWindowInFront(Quib& q);
// Asks only while answer is Untested, so a trigger keeps its first answer until it is reset.
void AskWindowInFrontOnce(Quib& q, FrontTest& answer);

}  // namespace quib
