// UNBUILT: placeholder until its owner lands the real code.
#include "engine/trigger_chord.h"
#include <stdexcept>
namespace quib {
void DecodeTriggerChord(std::int32_t, TriggerChord&) { throw std::logic_error("unbuilt"); }
bool ChordComplete(Platform&, const TriggerChord&) { throw std::logic_error("unbuilt"); }
bool ChordReleased(Platform&, const TriggerChord&) { throw std::logic_error("unbuilt"); }
}
