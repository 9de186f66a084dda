// UNBUILT: placeholder until its owner lands the real code.
#include "engine/tick.h"
#include <stdexcept>
namespace quib {
void Timer1Timer(Quib&) { throw std::logic_error("unbuilt"); }
}
