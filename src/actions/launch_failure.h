#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quib {

struct Quib;

// The cause text for a ShellExecute result of 32 or less.
std::string_view LaunchCause(std::int64_t result);

void ShowLaunchFailure(Quib& q, std::int64_t result, std::string_view name);

}  // namespace quib
