// A command with SENDKEYS: its keys typed into the window in front instead of a start.
#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop.h"

namespace quib {

struct Quib;
class Boxes;
class KeySynthesis;

// The modifiers still held from the trigger (a hot key's Ctrl and Alt, a chord's Shift and Ctrl)
// are let go first and held again after, so that the sequence reaches the window as written and
// the keys the user still holds read as held.
void TypeWithChordLetGo(KeySynthesis& keys, std::string_view sequence);

enum class KeysReach {
  Window,   // the window in front gets them
  Nowhere,  // our own window, the desktop or no window is in front: nothing is typed
  Refused,  // the window in front is elevated, and Windows drops keys sent to it
};

// Keys meant for a program must not reach the desktop, where Delete would remove the icon that
// is selected, nor our own windows.
KeysReach WhereKeysGo(const std::optional<FrontWindow>& front);

// Windows drops keys sent to a program above us without a word: the user is told instead.
void SayKeysRefused(Boxes& boxes, std::string_view description);

// An elevated window in front gets the box instead, once a run and only with PRGERRMSG=1.
void TypeCommandKeys(Quib& q, std::string_view description, std::string_view sequence);

}  // namespace quib
