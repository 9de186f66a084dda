// UNBUILT: placeholder until its owner lands the real code.
#include "engine/trace_code.h"
#include <stdexcept>
namespace quib {
void BuildTraceCode(EngineState&, std::int32_t, std::int32_t) { throw std::logic_error("unbuilt"); }
}
