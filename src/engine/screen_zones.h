#pragma once

namespace quib {

struct Quib;

// Stage 3 of the tick: the right button at a screen corner or edge.
void RunScreenEdgeStage(Quib& q);

// May set PathArmed to 0 for a gesture whose first sample is PathStart.
void ApplyStartRegionRule(Quib& q);

}  // namespace quib
