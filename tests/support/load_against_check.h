// The load and the check on the same file: what the program loads set against what the check
// says it will, key by key and command by command. Free of GoogleTest, so the fuzz target runs it
// too.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/sim_keyboard.h"

namespace quib::test {

// One line per disagreement; empty when the two agree.
std::vector<std::string> LoadAgainstCheck(const std::string& bytes, sim::KeyboardLayout layout);

}  // namespace quib::test
