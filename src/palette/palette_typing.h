// A typing command picked in the palette: its keys go to the window that was in front before
// the palette opened, which the palette covers while the user picks.
#pragma once

#include <cstdint>

namespace quib::palette {

// How often the palette looks while it hands over.
inline constexpr std::uint32_t TypingLookMs = 10;
// A key that picked and is held longer than this is held on purpose: the keys go anyway.
inline constexpr std::uint32_t PickKeyWaitMs = 2000;
// The window given the front back to that has not taken it by then gets no keys.
inline constexpr std::uint32_t FrontWaitMs = 1000;

// The palette keeps the front until the key that picked is up, since that key's repeats would
// follow the front into the window; then it hands the front back, and the keys go only once
// that window has it, so that none reach another.
class TypingHandOver {
 public:
  enum class Step {
    Wait,       // look again later
    GiveFront,  // give the window the front, then hide the palette
    Type,       // the window is in front: type now
    GiveUp,     // the window is gone, or never came to the front: type nothing
  };
  struct Look {
    std::uint32_t sincePick = 0;  // milliseconds
    bool pickKeyDown = false;
    bool windowExists = true;
    bool windowInFront = false;
  };

  Step Next(const Look& look);

 private:
  bool given_ = false;
  std::uint32_t givenAt_ = 0;
};

}  // namespace quib::palette
