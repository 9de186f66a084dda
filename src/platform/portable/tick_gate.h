// Which ticks of Timer1 the backend's system timer delivers. With every key the tick reads up,
// no stage finds anything, and after the first such tick the engine is at rest: every later one
// repeats it exactly. The gate leaves those out. After SettleTicks such ticks in a row, the
// first of them KeySettleMs after the last key or button event, the backend stops the system
// timer; the next key or button event starts it again, its next tick due within one interval. A
// pointer move alone says nothing about the keys, so it starts nothing.
//
// The backend's input signal can be lost, so a slow heartbeat compares the system's time of the
// last input with what the signal announced, and, while the gate is closed, reads the keys the
// tick reads. Input that the signal did not announce turns the gate off (every tick runs) until
// the signal has announced input again for a while; so does a signal not yet heard. Times are the
// backend's milliseconds and may wrap.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quib {

class TickGate {
 public:
  // Idle ticks in a row before the gate closes: the first puts the engine at rest, the others
  // find it there.
  static constexpr int SettleTicks = 3;
  // The system's key state may lag an announced event this long: Wine answers a key that was up
  // from a cache of the thread's for 50 ms, unless this process sent the input.
  static constexpr std::uint32_t KeySettleMs = 50;
  static constexpr std::uint32_t HeartbeatMs = 250;
  // The system's last input may be this much later than the last announcement and still be the
  // announced one: the system stamps an event a moment before it reaches us.
  static constexpr std::uint32_t AnnounceSlackMs = 50;
  // After a miss, or from the start, the signal is trusted once it has announced input for this
  // long with nothing missed.
  static constexpr std::uint32_t TrustAfterMs = 1000;

  // trusted: the signal is known to announce every event (a simulated desktop's), so the gate
  // works from the start.
  explicit TickGate(bool trusted = false) : signal_(trusted) {}

  // Whether Timer1's system timer runs (while Timer1 itself is enabled).
  bool Open() const { return !signal_ || idleTicks_ < SettleTicks; }
  // Whether every tick runs because the signal missed input, or there is none.
  bool Polling() const { return !signal_; }
  // The backend has no input signal at all: every tick runs.
  void NoSignal() { signal_ = trustable_ = false; }

  void BeginTick();
  void EndTick(std::uint32_t now);
  // Within a tick, the state the key was read with earlier in the same tick.
  std::optional<bool> Remembered(std::uint8_t vk) const {
    if (depth_ == 0 || known_[vk] != generation_) return std::nullopt;
    return down_[vk];
  }
  // A read of the system's key state; outside a tick it is not remembered.
  void KeyRead(std::uint8_t vk, bool down);
  // The keys may have changed within the tick: our own keystrokes, a pause, a box.
  void Forget() { ++generation_; }
  // The keys the last tick that read any read, each once: what the heartbeat reads.
  std::span<const std::uint8_t> KeysTheTickReads() const {
    return std::span(restKeys_).first(restCount_);
  }

  // The signal announced input at now: keys is false for a pointer move without a button.
  void OnInput(std::uint32_t now, bool keys);
  // The program was asked to act by something other than input (a click sent by another
  // program, a message of the shell): the next ticks run, in case they read other keys now.
  void Wake() { idleTicks_ = 0; }
  // The heartbeat: lastInput is the system's time of the last input event; anyKeyDown whether a
  // key of KeysTheTickReads is down (read only while the gate is closed).
  void OnHeartbeat(std::uint32_t now, std::uint32_t lastInput, bool anyKeyDown);

 private:
  void missed();

  bool signal_;            // announcements are trusted
  bool trustable_ = true;  // there is a signal to trust again
  int idleTicks_ = 0;
  int depth_ = 0;  // ticks running, nested in boxes
  bool readAny_ = false, downSeen_ = false;
  std::uint32_t generation_ = 1;
  std::uint32_t tick_ = 1;  // the running tick, for the list of its keys
  std::array<std::uint32_t, 256> known_ = {}, listed_ = {};
  std::array<bool, 256> down_ = {};
  std::array<std::uint8_t, 256> tickKeys_ = {}, restKeys_ = {};
  std::size_t tickCount_ = 0, restCount_ = 0;
  std::optional<std::uint32_t> announcedAt_, keysAt_, lastInputSeen_, reheardAt_;
};

}  // namespace quib
