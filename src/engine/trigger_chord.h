#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace quib {

class Platform;

// Fills chord from code 0..15; any other code leaves it as it was.
void DecodeTriggerChord(std::int32_t code, TriggerChord& chord);

bool ChordComplete(Platform& p, const TriggerChord& chord);
bool ChordReleased(Platform& p, const TriggerChord& chord);

}  // namespace quib
