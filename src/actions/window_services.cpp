// UNBUILT: placeholder until its owner lands the real code.
#include "actions/window_services.h"
#include <stdexcept>
namespace quib {
void RunWindowService(Quib&, std::uint32_t) { throw std::logic_error("unbuilt"); }
}
