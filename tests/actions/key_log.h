// The key events and posted characters of the simulated desktop as short lines, the way
// quibtool prints them: "down 18", "up 18", "char 130".
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/sim/sim_platform.h"

namespace quib::test {

inline std::vector<std::string> KeyLog(const sim::SimPlatform& sim) {
  std::vector<std::string> log;
  for (const sim::TimedEvent& e : sim.events()) {
    if (auto* key = std::get_if<sim::KeyEvent>(&e.event)) {
      log.push_back((key->up ? "up " : "down ") + std::to_string(key->vk));
    } else if (auto* c = std::get_if<sim::CharEvent>(&e.event)) {
      log.push_back("char " + std::to_string(c->byte));
    }
  }
  return log;
}

// Keys whose presses and releases do not balance at the end of the log, or that were
// released while up: "vk by n".
inline std::vector<std::string> UnbalancedKeys(const sim::SimPlatform& sim) {
  std::array<int, 256> depth = {};
  std::array<bool, 256> releasedWhileUp = {};
  for (const sim::TimedEvent& e : sim.events()) {
    if (auto* key = std::get_if<sim::KeyEvent>(&e.event)) {
      if (key->up && depth[key->vk] == 0) releasedWhileUp[key->vk] = true;
      depth[key->vk] += key->up ? -1 : 1;
    }
  }
  std::vector<std::string> unbalanced;
  for (int vk = 0; vk < 256; ++vk) {
    if (depth[vk] != 0 || releasedWhileUp[vk]) {
      unbalanced.push_back(std::to_string(vk) + " by " + std::to_string(depth[vk]));
    }
  }
  return unbalanced;
}

}  // namespace quib::test
