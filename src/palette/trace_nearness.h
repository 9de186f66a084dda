// How near two traces are: the fewest letters added, dropped or changed to make one the other,
// so that a stroke drawn a little wrong still finds its command.
#pragma once

#include <string_view>

namespace quib::palette {

int TraceDistance(std::string_view a, std::string_view b);

// The largest distance that still counts as near for a trace of this many letters: a third of
// them, rounded up, and at least one. One letter off a two-letter trace is near; two would
// reach almost every short trace there is.
int NearDistance(std::size_t letters);

// A code that a stroke can produce: one or more of the letters l, r, L and R.
bool IsDrawableTrace(std::string_view code);

}  // namespace quib::palette
