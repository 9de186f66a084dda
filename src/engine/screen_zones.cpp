// UNBUILT: placeholder until its owner lands the real code.
#include "engine/screen_zones.h"
#include <stdexcept>
namespace quib {
void RunScreenEdgeStage(Quib&) { throw std::logic_error("unbuilt"); }
void ApplyStartRegionRule(Quib&) { throw std::logic_error("unbuilt"); }
}
