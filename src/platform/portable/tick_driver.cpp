#include "platform/portable/tick_driver.h"

#include <algorithm>

#include "platform/desktop_types.h"

namespace quib {
namespace {

// The buttons' virtual keys: left, right, middle and the two side buttons.
bool IsMouseButton(std::uint8_t key) {
  constexpr std::uint8_t XButton2 = 0x06;
  return key == vk::LButton || key == vk::RButton || (key >= vk::MButton && key <= XButton2);
}

// Shift, Ctrl and Alt, each with its left and right key: the signal names the family.
int ModifierFamily(std::uint8_t key) {
  constexpr std::uint8_t LeftShift = 0xA0, RightMenu = 0xA5;
  if (key >= vk::Shift && key <= vk::Menu) return key - vk::Shift;
  if (key >= LeftShift && key <= RightMenu) return (key - LeftShift) / 2;
  return -1;
}

// The milliseconds from one time to another on a clock that wraps; negative when it lies before.
std::int64_t MsFrom(std::uint32_t from, std::uint32_t to) {
  return static_cast<std::int32_t>(to - from);
}

}  // namespace

template <typename Change>
void TickDriver::opening(Change change) {
  const bool was = gate_.TimerRuns();
  change();
  if (!was && gate_.TimerRuns() && timer1Runs_) host_.RunSystemTimer(true);
  syncMouse();
}

void TickDriver::syncMouse() {
  const bool wanted = listening_ && watchButtons_ && !(gate_.TimerRuns() && timer1Runs_);
  if (wanted == mouseHeard_) return;
  mouseHeard_ = wanted;
  listening_ = host_.Listen(wanted);
  if (!listening_) gate_.NoSignal();
}

void TickDriver::Timer1Runs(bool runs) {
  timer1Runs_ = runs;
  if (runs && !listenTried_) {
    listenTried_ = true;
    listening_ = host_.Listen(false);
    if (!listening_) gate_.NoSignal();
  }
  syncMouse();
  syncHeartbeat();
}

void TickDriver::WatchButtons(bool watch) {
  watchButtons_ = watch;
  syncMouse();
}

void TickDriver::UserPresent(bool present) {
  if (present == present_) return;
  present_ = present;
  syncHeartbeat();
  if (present) OnHeartbeat();
}

// Only the outermost tick's end counts; the heartbeat follows Timer1 once the tick is over,
// not through the stops and restarts of its stages.
void TickDriver::EndTick() {
  const std::optional<KeyMemory::TickReads> reads = keys_.EndTick();
  if (!reads) return;
  gate_.EndTick(host_.Milliseconds(), *reads);
  if (!gate_.TimerRuns()) host_.RunSystemTimer(false);
  syncMouse();
  syncHeartbeat();
}

void TickDriver::BeginTick() {
  if (!keys_.InTick()) tickAt_ = host_.Milliseconds();
  keys_.BeginTick();
}

// Carried: a read made at least KeySettleMs after the last key event; one made before it is out
// of date, one made soon after may be Wine's cached answer. A read counts as made at its tick's
// start, before any event announced during the tick. The buttons are not announced while the
// ticks poll them.
std::optional<bool> TickDriver::carried(std::uint8_t vk) const {
  const std::optional<KeyMemory::SystemRead> read = keys_.LastSystemRead(vk);
  if (!read || !gate_.Trusted() || IsMouseButton(vk)) return std::nullopt;
  const int family = ModifierFamily(vk);
  const auto settledAfter = [&](const std::optional<std::uint32_t>& event) {
    return !event || MsFrom(*event, read->at) >= TickGate::KeySettleMs;
  };
  const bool settled =
      settledAfter(keyEventAt_) && (family < 0 || settledAfter(modifierEventAt_[family]));
  const bool fresh = MsFrom(read->at, tickAt_) < CarryMs;
  return settled && fresh ? std::optional<bool>(read->down) : std::nullopt;
}

std::optional<bool> TickDriver::KnownKey(std::uint8_t vk) {
  if (std::optional<bool> known = keys_.Remembered(vk)) return known;
  if (!keys_.InTick()) return std::nullopt;
  const std::optional<bool> down = carried(vk);
  if (down) keys_.KeyRead(vk, *down);
  return down;
}

bool TickDriver::KeyDown(std::uint8_t vk) {
  if (std::optional<bool> known = KnownKey(vk)) return *known;
  const bool down = host_.SystemKeyDown(vk);
  keys_.KeyRead(vk, down);
  if (keys_.InTick()) keys_.SystemKeyRead(vk, down, tickAt_);
  return down;
}

// Before any tick has read keys, every key counts.
bool TickDriver::readByTicks(std::uint8_t key) const {
  const std::span<const std::uint8_t> read = keys_.KeysTheTickReads();
  return key == 0 || read.empty() || std::find(read.begin(), read.end(), key) != read.end();
}

// A key's event ends what the ticks carry of every key, even of keys they do not read: the
// signal may name one key for another. Only Shift, Ctrl and Alt, pressed for every chord, end
// no more than their own family.
void TickDriver::OnInput(bool keys, std::uint8_t key) {
  const std::uint32_t now = host_.Milliseconds();
  if (keys) {
    const int family = ModifierFamily(key);
    (family < 0 ? keyEventAt_ : modifierEventAt_[family]) = now;
  }
  keys = keys && readByTicks(key);
  if (keys) keys_.ForgetTick();
  opening([&] {
    gate_.OnInput(now, keys);
    if (!keys && mouseHeard_) gate_.RunUntil(now + PointerPollMs);
  });
}

void TickDriver::Wake() {
  opening([&] { gate_.Wake(); });
}

// Buttons count only where the signal hears them: otherwise a button held in another program
// would look like a lost event.
void TickDriver::OnHeartbeat() {
  bool down = false;
  if (!gate_.TimerRuns()) {
    for (std::uint8_t vk : keys_.KeysTheTickReads()) {
      if (!mouseHeard_ && IsMouseButton(vk)) continue;
      down = down || host_.SystemKeyDown(vk);
    }
  }
  const bool registered = !listening_ || host_.StillListening();
  opening([&] { gate_.OnHeartbeat(host_.Milliseconds(), registered, down); });
}

void TickDriver::syncHeartbeat() {
  if (keys_.InTick()) return;
  const bool wanted = timer1Runs_ && present_;
  if (wanted == heartbeat_) return;
  heartbeat_ = wanted;
  host_.RunHeartbeat(wanted);
}

}  // namespace quib
