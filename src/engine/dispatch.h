#pragma once

namespace quib {

struct Quib;

// Acts on the finished gesture's TraceCode: a window service for a service gesture, else the
// first registered command that accepts it. Always leaves ServiceGesture at 0.
void DispatchMouseAction(Quib& q);

}  // namespace quib
