// Settings files made at random, for tests that hold two readings of a file against each other:
// the values near every rule's edges, malformed numbers, gaps in the command table, odd hot keys,
// other case, other line ends, UTF-16.
#pragma once

#include <random>
#include <string>

namespace quib::test {

std::string RandomSettingsFile(std::mt19937& rng);

}  // namespace quib::test
