// Counts the heap allocations of this thread: the test program replaces every form of the global
// operator new with one that counts and then takes the memory from malloc.
#pragma once

#include <cstdint>

namespace quib::test {

std::uint64_t AllocationCount();

}  // namespace quib::test
