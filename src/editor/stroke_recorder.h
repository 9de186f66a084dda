// The settings program's drawing pad records a stroke as the polling tick records a gesture:
// one sample per tick (every INTERVAL ms) while the button is held, taken only when the
// pointer moved since the last, at most 50; at the end the program's own trace code reads it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop_types.h"
#include "quib/engine_state.h"

namespace quib::editor {

class StrokeRecorder {
 public:
  // One tick with the button held and the pointer at the point.
  void Sample(Point pointer);
  // The button is let go: the trace, built as the tick builds it. Empty when the stroke is
  // no wider and no taller than the threshold (SENMIN), which the tick ignores too.
  std::string Finish(std::int32_t nutral, std::int32_t threshold);
  void Clear();

  // The samples and, after Finish, the trace's square: what the pad draws.
  const EngineState& path() const { return e_; }
  bool recording() const { return e_.PathLength > 0 || e_.LastSample != Point{-1, -1}; }

 private:
  static EngineState Fresh();

  EngineState e_ = Fresh();
};

}  // namespace quib::editor
