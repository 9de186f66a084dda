// Which earlier commands take the strokes that a command's trace would start it by, asked cell
// by cell of the lookup the dispatcher starts gestures with.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quib/command_state.h"

namespace quib::check {

// Earlier commands that between them take every cell of a command over one program ("" for
// every program): each with the cells it takes first (bit k-1 for cell k), in table order.
struct CellOwners {
  std::vector<std::pair<int, unsigned>> commands;
  std::string program;
};

struct TraceShadow {
  // The first earlier command that takes a stroke from every cell of it; for a limited one,
  // over any of its programs.
  std::optional<int> whole;
  // Without one: over the first of its programs where several take them between them.
  std::optional<CellOwners> together;
  bool starts = true;  // a stroke still starts it, over one of its programs at least
};

// Command n of the table, whose trace is a drawable one. `cells` holds each command's accepted
// cells up to n; the table's scan ends at its first NONE, as the dispatcher's does.
TraceShadow ShadowOfTrace(const CommandTable& table, const std::vector<unsigned>& cells, int n);

}  // namespace quib::check
