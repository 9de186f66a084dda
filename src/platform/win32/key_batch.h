// Reads a run of keys on a thread of its own that has no window. Under Wine every
// GetAsyncKeyState on a thread with windows first polls that thread's X connection, about 10 us
// a key; on a thread without one it is a few times cheaper. On Windows either thread is cheap.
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
  bool start();
  void readAll();

  KeyStateFunction keyState_;
  HANDLE thread_ = nullptr;
  HANDLE request_ = nullptr;  // auto-reset: a run is waiting
  HANDLE done_ = nullptr;     // auto-reset: the run has been read
  bool startTried_ = false;
  bool stopping_ = false;
  std::span<const std::uint8_t> keys_;
  std::span<bool> down_;
};

}  // namespace quib::win32
