// UNBUILT: placeholder until its owner lands the real code.
#include "engine/trace_display.h"
#include <stdexcept>
namespace quib {
void DrawTraceDisplay(Quib&, std::int32_t) {
  throw std::logic_error("unbuilt");
}
}  // namespace quib
