#include "platform/portable/key_memory.h"

namespace quib {

void KeyMemory::BeginTick() {
  if (depth_++ > 0) return;
  ++generation_;
  ++tick_;
  reads_ = {};
  tickCount_ = 0;
}

std::optional<KeyMemory::TickReads> KeyMemory::EndTick() {
  if (depth_ == 0 || --depth_ > 0) return std::nullopt;
  if (reads_.any) {
    restKeys_ = tickKeys_;
    restCount_ = tickCount_;
  }
  return reads_;
}

void KeyMemory::KeyRead(std::uint8_t vk, bool down) {
  if (depth_ == 0) return;
  known_[vk] = generation_;
  down_[vk] = down;
  reads_.any = true;
  reads_.anyDown = reads_.anyDown || down;
  if (listed_[vk] != tick_) {
    listed_[vk] = tick_;
    tickKeys_[tickCount_++] = vk;
  }
}

}  // namespace quib
