#pragma once

#include <cstdint>

namespace quib {

struct Quib;

void RunWindowService(Quib& q, std::uint32_t n);

}  // namespace quib
