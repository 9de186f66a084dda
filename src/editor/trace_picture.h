// A small picture of a corner trace in the colours of the trace display: the four quadrants,
// the white neutral square, and a path through the quadrants in the trace's order.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/canvas.h"

namespace quib::editor {

// True when every letter of the trace is a quadrant (l, r, L, R), so a path was drawn.
// The canvas becomes side + 4 pixels square, the square drawn 2 pixels in, as on the popup.
bool DrawTracePicture(Canvas& canvas, std::string_view trace, std::int32_t side,
                      std::int32_t nutral);

}  // namespace quib::editor
