// Which command a finished stroke starts: the first in table order whose gesture is the trace and
// whose RUNPOS takes a stroke from the cell it began in; those limited by PROGRAMS to the program
// in front come first, those limited to others never. The tick, the settings program's trial,
// the palette and the check ask alike, each over its own table.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/command_choice.h"

namespace quib {

// The ACTCODE of a command no stroke starts: the scan for a trace ends at it.
inline constexpr std::string_view NoActionCode = "NONE";

// The commands in table order, as the lookup reads them.
class TraceTable {
 public:
  virtual ~TraceTable() = default;
  virtual std::size_t size() = 0;
  // Its ACTCODE as the table keeps it.
  virtual std::string_view code(std::size_t i) = 0;
  // Whether its RUNPOS takes the stroke's start; asked only of a command with the trace.
  virtual bool takesStart(std::size_t i) = 0;
  // Whom PROGRAMS limits it to, against the program in front.
  virtual Fit fit(std::size_t i) = 0;
  // A command with the trace, limited to other programs, passed over while the commands for the
  // program in front are looked for.
  virtual void passedOver(std::size_t) {}
};

// A command found, with the pass it was found in: Here for one limited to the program in front,
// Everywhere for one for every program.
struct TraceMatch {
  Fit pass = Fit::Everywhere;
  std::size_t command = 0;
};

// The first command after `after` (from the start without it); the scan of each pass ends at the
// first NONE. None for an empty trace.
std::optional<TraceMatch> FirstCommandForTrace(TraceTable& table, std::string_view trace,
                                               std::optional<TraceMatch> after = std::nullopt);

}  // namespace quib
