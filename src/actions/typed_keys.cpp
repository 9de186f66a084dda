#include "actions/typed_keys.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "actions/key_sender.h"
#include "quib/quib.h"
#include "quib/texts.h"

namespace quib {
namespace {

// The keys that would change what the sequence means: "%{LEFT}" typed while Shift and Ctrl are
// down reaches the window as Shift+Ctrl+Alt+Left. Each hand's own key: letting go of the generic
// Ctrl lets go of the left-hand one only, and a chord held with the right-hand one stays down.
constexpr std::uint8_t kModifiers[] = {vk::LShift, vk::RShift, vk::LControl, vk::RControl,
                                       vk::LMenu,  vk::RMenu,  vk::LWin,     vk::RWin};

// A key no layout assigns. Alt or a Windows key going up with no key since it went down opens
// the window's menu or the Start menu; a tap of this key in between prevents that.
constexpr std::uint8_t kMaskKey = 0xE8;

bool OpensMenuAlone(std::uint8_t key) {
  return key == vk::LMenu || key == vk::RMenu || key == vk::LWin || key == vk::RWin;
}

void TapMaskKeyIfNeeded(KeySynthesis& keys, const std::uint8_t* held, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!OpensMenuAlone(held[i])) continue;
    keys.KeybdEvent(kMaskKey, false);
    keys.KeybdEvent(kMaskKey, true);
    return;
  }
}

}  // namespace

void TypeWithChordLetGo(KeySynthesis& keys, std::string_view sequence) {
  std::uint8_t held[std::size(kModifiers)] = {};
  std::size_t count = 0;
  for (std::uint8_t key : kModifiers) {
    if (keys.KeyDown(key)) held[count++] = key;
  }
  TapMaskKeyIfNeeded(keys, held, count);
  for (std::size_t i = 0; i < count; ++i) keys.KeybdEvent(held[i], true);
  SendKeySequence(keys, sequence);
  for (std::size_t i = count; i > 0; --i) keys.KeybdEvent(held[i - 1], false);
  // The user lets go of the keys held again later: that release must not open a menu either.
  TapMaskKeyIfNeeded(keys, held, count);
}

KeysReach WhereKeysGo(const std::optional<FrontWindow>& front) {
  if (!front || front->ours || front->desktop) return KeysReach::Nowhere;
  return front->above ? KeysReach::Refused : KeysReach::Window;
}

void SayKeysRefused(Boxes& boxes, std::string_view description) {
  std::string message = "\"";
  message += description;
  message += "\"";
  message += text::ElevatedFront;
  boxes.ShowMessageBox(message, text::KeysRefusedCaption, BoxButtons::Ok, BoxIcon::None);
}

void TypeCommandKeys(Quib& q, std::string_view description, std::string_view sequence) {
  Platform& p = q.platform;
  switch (WhereKeysGo(p.WindowInFront(true))) {
    case KeysReach::Nowhere:
      return;
    case KeysReach::Refused:
      if (q.system.PRGERRMSG == 1 && !q.engine.ElevatedFrontSaid) {
        q.engine.ElevatedFrontSaid = true;
        SayKeysRefused(p, description);
      }
      return;
    case KeysReach::Window:
      TypeWithChordLetGo(p, sequence);
      return;
  }
}

}  // namespace quib
