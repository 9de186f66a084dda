#pragma once

#include <string_view>

namespace quib {

// The eight straight strokes, in the order of WinService1 to WinService8.
inline constexpr std::string_view ServiceTraces[8] = {"Rl", "Ll", "Lr", "rl",
                                                      "lr", "rL", "lL", "lR"};

struct Quib;

// Acts on the finished gesture's TraceCode: a window service for a service gesture, else the
// first registered command that accepts it. Always leaves ServiceGesture at 0.
void DispatchMouseAction(Quib& q);

}  // namespace quib
