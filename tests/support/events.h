// What the simulated desktop recorded, one kind at a time.
#pragma once

#include <variant>
#include <vector>

#include "platform/sim/sim_platform.h"

namespace quib::test {

// The recorded events of one kind, in order.
template <typename T>
std::vector<T> EventsOf(const sim::SimPlatform& sim) {
  std::vector<T> found;
  for (const sim::TimedEvent& e : sim.events()) {
    if (const T* event = std::get_if<T>(&e.event)) found.push_back(*event);
  }
  return found;
}

}  // namespace quib::test
