#include "editor/stroke_recorder.h"

#include "engine/trace_code.h"

namespace quib::editor {

void StrokeRecorder::Sample(Point pointer) {
  if (pointer == e_.LastSample) return;
  e_.LastSample = pointer;
  if (e_.PathLength == 0) e_.PathStart = pointer;
  if (e_.PathLength < MaxPathSamples) {
    e_.GesturePathX[e_.PathLength] = pointer.x;
    e_.GesturePathY[e_.PathLength] = pointer.y;
    ++e_.PathLength;
  }
}

std::string StrokeRecorder::Finish(std::int32_t nutral, std::int32_t threshold) {
  e_.LastSample = {-1, -1};
  BuildTraceCode(e_, e_.PathLength, nutral);
  if (e_.GestureSpan.x <= threshold && e_.GestureSpan.y <= threshold) return {};
  return e_.TraceCode;
}

// As a finished gesture leaves the tick's state.
EngineState StrokeRecorder::Fresh() {
  EngineState e;
  e.LastSample = {-1, -1};
  return e;
}

void StrokeRecorder::Clear() {
  e_ = Fresh();
}

}  // namespace quib::editor
