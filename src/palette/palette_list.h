// Which commands a palette shows, and in which order.
#pragma once

#include <cstddef>
#include <vector>

#include "palette/palette_commands.h"
#include "palette/palette_request.h"

namespace quib::palette {

enum class PaletteGroup {
  Listed,     // every command, or the commands of a page
  SameTrace,  // ACTCODE is the trace
  NearTrace,  // ACTCODE is near the trace
};

struct PaletteItem {
  std::size_t command = 0;  // into the commands read
  PaletteGroup group = PaletteGroup::Listed;
};

// In table order, except the near traces: nearest first, then in table order. Every command
// with the trace is listed, past a NONE too and wherever its gesture may start: the user picks
// here, so nothing is held back. Within the trace's commands and within one nearness, those
// limited by PROGRAMS to the program in front come first and those limited to others last.
// A command that types is left out while no window could get its keys.
std::vector<PaletteItem> PaletteItems(const PaletteRequest& request,
                                      const std::vector<PaletteCommand>& commands);

}  // namespace quib::palette
