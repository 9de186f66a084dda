// The mouse messages of the notification-area icons.
#pragma once

#include <cstdint>

namespace quib {

struct Quib;

void WMTrayIcon(Quib& q, std::uint32_t id, std::uint32_t mouseMessage);

}  // namespace quib
