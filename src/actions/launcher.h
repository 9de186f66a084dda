#pragma once

#include <string_view>

namespace quib {

struct Quib;

void LaunchCommand(Quib& q, int index, std::string_view description);

}  // namespace quib
