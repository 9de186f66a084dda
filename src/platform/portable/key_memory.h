// The key states a tick has read: the tick asks for some keys several times, and the system is
// asked once per key per tick. It also keeps which keys the tick reads, for the heartbeat, and
// what the system last said of each key and when, for the driver to carry between ticks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quib {

class KeyMemory {
 public:
  // What one tick read, for the gate.
  struct TickReads {
    bool any = false;      // read any key at all
    bool anyDown = false;  // found one down
  };

  // Ticks nest in boxes: only the outermost begins and ends the memory.
  void BeginTick();
  // The reads of the tick that ended; an inner tick's end tells nothing yet.
  std::optional<TickReads> EndTick();
  bool InTick() const { return depth_ > 0; }

  // Within a tick, the state the key was read with earlier in the same tick.
  std::optional<bool> Remembered(std::uint8_t vk) const {
    if (depth_ == 0 || known_[vk] != generation_) return std::nullopt;
    return down_[vk];
  }
  // A read of the system's key state; outside a tick it is not remembered.
  void KeyRead(std::uint8_t vk, bool down);
  // The keys may have changed: our own keystrokes, a pause, a box.
  void Forget() {
    ForgetTick();
    ++systemGeneration_;
  }
  // An event announced within the tick: what the system said is kept, with its time.
  void ForgetTick() { ++generation_; }

  struct SystemRead {
    bool down;
    std::uint32_t at;  // the backend's milliseconds
  };
  // What the system said of the key when last asked, unless forgotten since.
  std::optional<SystemRead> LastSystemRead(std::uint8_t vk) const {
    if (systemKnown_[vk] != systemGeneration_) return std::nullopt;
    return system_[vk];
  }
  void SystemKeyRead(std::uint8_t vk, bool down, std::uint32_t at) {
    systemKnown_[vk] = systemGeneration_;
    system_[vk] = {down, at};
  }
  // The keys the last tick that read any read, each once.
  std::span<const std::uint8_t> KeysTheTickReads() const {
    return std::span(restKeys_).first(restCount_);
  }

 private:
  int depth_ = 0;
  TickReads reads_;
  std::uint32_t generation_ = 1, systemGeneration_ = 1;
  std::uint32_t tick_ = 1;  // the running tick, for the list of its keys
  std::array<std::uint32_t, 256> known_ = {}, listed_ = {};
  std::array<bool, 256> down_ = {};
  std::array<std::uint32_t, 256> systemKnown_ = {};
  std::array<SystemRead, 256> system_ = {};
  std::array<std::uint8_t, 256> tickKeys_ = {}, restKeys_ = {};
  std::size_t tickCount_ = 0, restCount_ = 0;
};

}  // namespace quib
