#pragma once

#include <cstdint>

#include "platform/input.h"
#include "quib/engine_state.h"

namespace quib {

class Platform;

// Fills chord from code 0..15; any other code leaves it as it was.
void DecodeTriggerChord(std::int32_t code, TriggerChord& chord);

// Bit 15 of the key state; virtual key 0 is never held.
bool KeyHeld(Input& p, std::int32_t vk);

// Both held keys held and no up key held.
bool ChordComplete(Input& p, const TriggerChord& chord);
// None of the six keys held.
bool ChordReleased(Input& p, const TriggerChord& chord);

}  // namespace quib
