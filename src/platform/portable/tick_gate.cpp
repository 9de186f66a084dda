#include "platform/portable/tick_gate.h"

namespace quib {
namespace {

// Whether time a lies more than ms after time b, on a clock that wraps.
bool LaterBy(std::uint32_t a, std::uint32_t b, std::uint32_t ms) {
  return static_cast<std::int32_t>(a - b) > static_cast<std::int32_t>(ms);
}

}  // namespace

void TickGate::BeginTick() {
  if (depth_++ > 0) return;
  Forget();
  ++tick_;
  readAny_ = downSeen_ = false;
  tickCount_ = 0;
}

// A tick that read no key at all (the engine disarmed) tells nothing of what the next would
// do, so it keeps the gate open.
void TickGate::EndTick(std::uint32_t now) {
  if (depth_ == 0 || --depth_ > 0) return;
  const bool settled = !keysAt_ || !LaterBy(*keysAt_ + KeySettleMs, now, 0);
  if (!readAny_ || downSeen_) {
    idleTicks_ = 0;
  } else if (settled && idleTicks_ < SettleTicks) {
    ++idleTicks_;
  }
  if (readAny_) {
    restKeys_ = tickKeys_;
    restCount_ = tickCount_;
  }
}

void TickGate::KeyRead(std::uint8_t vk, bool down) {
  if (depth_ == 0) return;
  known_[vk] = generation_;
  down_[vk] = down;
  readAny_ = true;
  downSeen_ = downSeen_ || down;
  if (listed_[vk] != tick_) {
    listed_[vk] = tick_;
    tickKeys_[tickCount_++] = vk;
  }
}

void TickGate::OnInput(std::uint32_t now, bool keys) {
  announcedAt_ = now;
  if (!signal_ && trustable_ && !reheardAt_) reheardAt_ = now;
  if (!keys) return;
  keysAt_ = now;
  Forget();
  idleTicks_ = 0;
}

void TickGate::missed() {
  signal_ = false;
  reheardAt_.reset();
}

// The system's time may also come before the last announcement: an injected event brings its
// own time stamp.
void TickGate::OnHeartbeat(std::uint32_t now, std::uint32_t lastInput, bool anyKeyDown) {
  const bool closed = !Open();
  if (lastInputSeen_ && *lastInputSeen_ != lastInput &&
      (!announcedAt_ || LaterBy(lastInput, *announcedAt_, AnnounceSlackMs))) {
    missed();
  }
  lastInputSeen_ = lastInput;
  if (anyKeyDown) {
    if (closed) missed();  // a key went down and nothing told of it
    idleTicks_ = 0;
  }
  if (!signal_ && trustable_ && reheardAt_ && !LaterBy(*reheardAt_ + TrustAfterMs, now, 0)) {
    signal_ = true;
  }
}

}  // namespace quib
