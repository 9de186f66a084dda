#include "palette/palette_typing.h"

namespace quib::palette {

TypingHandOver::Step TypingHandOver::Next(const Look& look) {
  if (!look.windowExists) return Step::GiveUp;
  if (!given_) {
    if (look.pickKeyDown && look.sincePick < PickKeyWaitMs) return Step::Wait;
    given_ = true;
    givenAt_ = look.sincePick;
    return Step::GiveFront;
  }
  if (look.windowInFront) return Step::Type;
  return look.sincePick - givenAt_ >= FrontWaitMs ? Step::GiveUp : Step::Wait;
}

}  // namespace quib::palette
