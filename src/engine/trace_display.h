#pragma once

#include <cstdint>

namespace quib {

struct Quib;

void DrawTraceDisplay(Quib& q, std::int32_t n);

}  // namespace quib
