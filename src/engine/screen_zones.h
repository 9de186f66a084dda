#pragma once

namespace quib {

struct Quib;

// Stage 3 of the tick, run by the tick with Timer1 stopped: the right button held at a screen
// corner or edge starts the command of that position slot.
void RunScreenEdgeStage(Quib& q);

// May set PathArmed to 0 for a gesture whose first sample is PathStart.
void ApplyStartRegionRule(Quib& q);

}  // namespace quib
