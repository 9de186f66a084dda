// The core sees windows, icons and drops as opaque numbers; these are the only conversions.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quib::win32 {

template <typename Handle>
Handle FromNumber(std::uint64_t number) {
  return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(number));
}

template <typename Handle>
std::uint64_t ToNumber(Handle handle) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace quib::win32
