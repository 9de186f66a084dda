// Reads a run of keys on a thread of its own that has no window. Under Wine every
// GetAsyncKeyState on a thread with windows first polls that thread's X connection, about 10 us
// a key; on a thread without one it is a few times cheaper. On Windows either thread is cheap.
// The hand-over is a condition variable, not events: under Wine an event lives in the
// wineserver, so every set and every wait is a request to it, where a condition variable waits
// on an address within the process.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

namespace quib::win32 {

class KeyBatch {
 public:
  using KeyStateFunction = SHORT(WINAPI*)(int vk);
  explicit KeyBatch(KeyStateFunction keyState) : keyState_(keyState) {}
  ~KeyBatch();
  KeyBatch(const KeyBatch&) = delete;
  KeyBatch& operator=(const KeyBatch&) = delete;

  // Whether each key is down, read in order; the caller waits for the run. Read on the calling
  // thread when no thread could be started.
  void Read(std::span<const std::uint8_t> keys, std::span<bool> down);

 private:
  static DWORD WINAPI Run(void* self);
  void readAll();

  KeyStateFunction keyState_;
  HANDLE thread_ = nullptr;
  bool startTried_ = false;
  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
  bool requested_ = false;  // under lock_: a run is waiting
  bool stopping_ = false;   // under lock_
  std::span<const std::uint8_t> keys_;
  std::span<bool> down_;
};

}  // namespace quib::win32
