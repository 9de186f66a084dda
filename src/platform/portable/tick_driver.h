// Drives Timer1's system timer and the heartbeat by the tick gate's rule, for every backend: the
// backend calls the hooks below as its timer ticks and its input signal announces, and does
// what the driver asks of it through TickHost. While nobody can use the machine (the session
// locked or disconnected, the display off) there is no heartbeat; one check runs when the user
// is back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/portable/key_memory.h"
#include "platform/portable/tick_gate.h"

namespace quib {

// What the driver asks of a backend.
class TickHost {
 public:
  virtual ~TickHost() = default;
  virtual std::uint32_t Milliseconds() = 0;
  // Starts Timer1's system timer, its next tick a period away, or stops it.
  virtual void RunSystemTimer(bool run) = 0;
  virtual void RunHeartbeat(bool run) = 0;
  // Registers the input signal for the keyboard, and for the mouse's buttons if asked; false
  // when the system refuses.
  virtual bool Listen(bool buttons) = 0;
  // Whether the registration still stands: another component of the process may take it.
  virtual bool StillListening() = 0;
  // The system's state of the key now, not remembered.
  virtual bool SystemKeyDown(std::uint8_t vk) = 0;
};

class TickDriver {
 public:
  // Long enough to wake the program about once a second at rest; it only finds lost input.
  static constexpr std::uint32_t HeartbeatMs = 1000;
  // A pointer move heard while the timer is stopped starts it for this long: the ticks poll the
  // buttons while the pointer moves, and the mouse is not heard meanwhile.
  static constexpr std::uint32_t PointerPollMs = 500;

  // trusted: the signal announces every event from the start (a simulated desktop's).
  TickDriver(TickHost& host, bool trusted) : host_(host), gate_(trusted) {}

  const TickGate& gate() const { return gate_; }
  const KeyMemory& keys() const { return keys_; }
  // Whether Timer1's system timer runs while Timer1 is enabled.
  bool TimerRuns() const { return gate_.TimerRuns(); }

  // Timer1 is enabled with a period, or not: the signal listens from its first run, and the
  // heartbeat runs with it.
  void Timer1Runs(bool runs);
  // Whether some trigger starts on a mouse button: only then does the signal hear the mouse,
  // whose moves come hundreds of times a second, and only while the timer is stopped: the ticks
  // read the buttons themselves.
  void WatchButtons(bool watch);
  // The signal could not be had at all: every tick runs.
  void NoSignal() { gate_.NoSignal(); }
  // Whether anybody can use the machine: the session unlocked and connected, the display on.
  void UserPresent(bool present);

  // Between ticks a key's state stays known for this long at most. Raw input announces every
  // change of a key, so only what it cannot hear (UIPI, the secure desktop) waits this long.
  static constexpr std::uint32_t CarryMs = 100;

  void BeginTick();
  void EndTick();
  // The key's state, read from the system once per tick, or carried from an earlier tick while
  // the signal is trusted and announced no key event since: each Win32 key read costs Wine a
  // server call and a look at the X connection, and a chord held keeps the ticks running.
  bool KeyDown(std::uint8_t vk);
  // The key's state where the tick knows it without asking the system.
  std::optional<bool> KnownKey(std::uint8_t vk);
  // The keys may have changed within the tick: our own keystrokes, a pause, a box.
  void Forget() { keys_.Forget(); }

  // The signal announced an event: keys is false for a pointer move without a button; key is
  // the key's virtual-key code where the signal knows it, 0 for a button or an unknown key. A key
  // that no tick reads cannot change what a tick does, so it starts nothing.
  void OnInput(bool keys, std::uint8_t key = 0);
  // The program was asked to act by something other than input.
  void Wake();
  void OnHeartbeat();

 private:
  // After anything that may start the timer: it starts only where the gate opened.
  template <typename Change>
  void opening(Change change);
  void syncHeartbeat();
  bool readByTicks(std::uint8_t key) const;
  std::optional<bool> carried(std::uint8_t vk) const;
  // Hears the mouse exactly while its buttons matter and no tick polls them.
  void syncMouse();

  TickHost& host_;
  TickGate gate_;
  KeyMemory keys_;
  bool timer1Runs_ = false;
  bool listenTried_ = false, listening_ = false;
  bool mouseHeard_ = false;
  bool watchButtons_ = false;
  bool present_ = true;
  bool heartbeat_ = false;
  std::uint32_t tickAt_ = 0;                 // the outermost tick's start
  std::optional<std::uint32_t> keyEventAt_;  // of a key other than Shift, Ctrl and Alt
  std::array<std::optional<std::uint32_t>, 3> modifierEventAt_;
};

}  // namespace quib
