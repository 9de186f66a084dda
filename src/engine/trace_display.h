// The popup laid over the last gesture's square: its quadrants, neutral square and path.
#pragma once

#include <cstdint>

namespace quib {

struct Quib;

// n: the number of samples, 1 to 50.
void DrawTraceDisplay(Quib& q, std::int32_t n);

}  // namespace quib
