#pragma once

#include <cstdint>

namespace quib {

struct EngineState;

// Fills traceBox, GestureSpan and TraceCode from the first n samples of GesturePath.
// A NUTRAL of 0 divides by 1. Allocates nothing.
void BuildTraceCode(EngineState& e, std::int32_t n, std::int32_t nutral);

}  // namespace quib
