#include "engine/trigger_chord.h"

#include <span>

#include "platform/input.h"

namespace quib {
namespace {

using namespace vk;
constexpr std::int32_t Left = LButton, Right = RButton, Middle = MButton, Ctrl = Control,
                       Alt = Menu;

// In each row the up keys are the other keys of Shift, Ctrl, Alt and the left and right
// buttons; the middle button's row has no room for the right button.
constexpr TriggerChord kChords[16] = {
    {{Shift, Shift}, {Ctrl, Alt, Left, Right}},    // Shift alone
    {{Shift, Ctrl}, {0, Alt, Left, Right}},        // Shift+Ctrl
    {{Shift, Alt}, {0, Ctrl, Left, Right}},        // Shift+Alt
    {{Shift, Left}, {0, Ctrl, Alt, Right}},        // Shift+left button
    {{Shift, Right}, {0, Ctrl, Alt, Left}},        // Shift+right button
    {{Ctrl, Ctrl}, {Shift, Left, Alt, Right}},     // Ctrl alone
    {{Ctrl, Alt}, {0, Left, Shift, Right}},        // Ctrl+Alt
    {{Ctrl, Left}, {0, Alt, Shift, Right}},        // Ctrl+left button
    {{Ctrl, Right}, {0, Alt, Shift, Left}},        // Ctrl+right button
    {{Alt, Alt}, {Right, Ctrl, Shift, Left}},      // Alt alone
    {{Alt, Left}, {0, Ctrl, Shift, Right}},        // Alt+left button
    {{Alt, Right}, {0, Ctrl, Shift, Left}},        // Alt+right button
    {{Left, Left}, {Alt, Ctrl, Shift, Right}},     // left button alone
    {{Left, Right}, {Alt, Ctrl, Shift, 0}},        // left+right buttons
    {{Right, Right}, {Alt, Ctrl, Shift, Left}},    // right button alone
    {{Middle, Middle}, {Alt, Ctrl, Shift, Left}},  // middle button alone
};

bool AnyHeld(Input& p, std::span<const std::int32_t> keys) {
  for (std::int32_t key : keys) {
    if (KeyHeld(p, key)) return true;
  }
  return false;
}

}  // namespace

void DecodeTriggerChord(std::int32_t code, TriggerChord& chord) {
  if (code < 0 || code > 15) return;
  chord = kChords[code];
}

bool KeyHeld(Input& p, std::int32_t vk) {
  return vk != 0 && p.GetAsyncKeyState(vk) < 0;
}

bool ChordComplete(Input& p, const TriggerChord& chord) {
  for (std::int32_t key : chord.held) {
    if (!KeyHeld(p, key)) return false;
  }
  return !AnyHeld(p, chord.up);
}

bool ChordReleased(Input& p, const TriggerChord& chord) {
  return !AnyHeld(p, chord.held) && !AnyHeld(p, chord.up);
}

}  // namespace quib
