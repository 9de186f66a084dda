#include "engine/trace_lookup.h"

namespace quib {

std::optional<TraceMatch> FirstCommandForTrace(TraceTable& table, std::string_view trace,
                                               std::optional<TraceMatch> after) {
  if (trace.empty()) return std::nullopt;
  for (const Fit pass : {Fit::Here, Fit::Everywhere}) {
    if (after && after->pass == Fit::Everywhere && pass == Fit::Here) continue;
    const std::size_t from = after && after->pass == pass ? after->command + 1 : 0;
    for (std::size_t i = from; i < table.size(); ++i) {
      const std::string_view code = table.code(i);
      if (code == NoActionCode) break;
      if (code != trace) continue;
      const Fit fit = table.fit(i);
      if (fit == Fit::Elsewhere && pass == Fit::Here) table.passedOver(i);
      if (fit == pass && table.takesStart(i)) return TraceMatch{pass, i};
    }
  }
  return std::nullopt;
}

}  // namespace quib
