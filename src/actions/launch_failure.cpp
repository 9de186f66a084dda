// UNBUILT: placeholder until its owner lands the real code.
#include "actions/launch_failure.h"
#include <stdexcept>
namespace quib {
std::string_view LaunchCause(std::int64_t) { throw std::logic_error("unbuilt"); }
void ShowLaunchFailure(Quib&, std::int64_t, std::string_view) { throw std::logic_error("unbuilt"); }
}
