// The popup laid over the last gesture's square: its quadrants, neutral square and path.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "quib/engine_state.h"

namespace quib {

struct Quib;

// The trace display's colours; the settings program's picture of a trace uses them too.
namespace trace_colour {
inline constexpr Rgb Silver{192, 192, 192}, Red{255, 0, 0}, Lime{0, 255, 0}, Blue{0, 0, 255},
    Yellow{255, 255, 0}, White{255, 255, 255}, Black{0, 0, 0};
}  // namespace trace_colour

// A rectangle in one colour, its outline included.
void FillTraceRect(Canvas& c, Rgb colour, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2);

// A silver ground of width x height with the square's four quadrants, half pixels a side each,
// 2 pixels in from its corner.
void DrawTraceQuadrants(Canvas& c, std::int32_t width, std::int32_t height, std::int32_t half);

// The square's four quadrants, half pixels a side each, with its upper-left corner at (x, y).
void DrawTraceSquare(Canvas& c, std::int32_t x, std::int32_t y, std::int32_t half);

// The trace display's parts on a canvas whose upper-left corner lies at origin on the screen:
// the trace box's quadrants and neutral square, and the path of the first n samples (1 to 50)
// with a circle at each. The settings program's drawing pad draws its stroke with them too.
void DrawTraceBox(Canvas& c, const TraceBox& box, Point origin);
void DrawTracePath(Canvas& c, const EngineState& e, std::int32_t n, Point origin);

// n: the number of samples, 1 to 50.
void DrawTraceDisplay(Quib& q, std::int32_t n);

}  // namespace quib
