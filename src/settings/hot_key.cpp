#include "settings/hot_key.h"

namespace quib {
namespace {

constexpr std::uint16_t kHeld = 0, kUp = 1;

}  // namespace

// Shift alone and no modifier get their requirements written too, like every other
// combination: left unwritten, an entry would inherit whatever an earlier load put there.
void StoreHotKey(CommandEntry& entry, const ShortCut& shortCut) {
  entry.HotKey = shortCut.code == 0 ? NoCommand : shortCut.code;
  entry.ModifierKeys[0] = static_cast<std::uint16_t>(vk::Control);
  entry.ModifierKeys[1] = static_cast<std::uint16_t>(vk::Shift);
  entry.ModifierKeys[2] = static_cast<std::uint16_t>(vk::Menu);
  entry.ModifierStates[0] = shortCut.ctrl ? kHeld : kUp;
  entry.ModifierStates[1] = shortCut.shift ? kHeld : kUp;
  entry.ModifierStates[2] = shortCut.alt ? kHeld : kUp;
}

}  // namespace quib
