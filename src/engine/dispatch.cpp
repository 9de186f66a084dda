// UNBUILT: placeholder until its owner lands the real code.
#include "engine/dispatch.h"
#include <stdexcept>
namespace quib {
void DispatchMouseAction(Quib&) { throw std::logic_error("unbuilt"); }
}
