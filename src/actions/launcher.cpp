// UNBUILT: placeholder until its owner lands the real code.
#include "actions/launcher.h"
#include <stdexcept>
namespace quib {
void LaunchCommand(Quib&, int, std::string_view) { throw std::logic_error("unbuilt"); }
}
