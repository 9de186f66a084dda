/*
 * Reads a run of key states on a worker thread while the caller waits. Read lends its spans
 * through keys_ and down_, sets requested_ and sleeps until Run has filled them and cleared it.
 * The first Read starts the thread, which lasts until the destructor; if it cannot start, the
 * caller reads the keys itself.
 */
#include "platform/win32/key_batch.h"

namespace quib::win32 {

KeyBatch::~KeyBatch() {
  if (!thread_) return;
  AcquireSRWLockExclusive(&lock_);
  stopping_ = true;
  ReleaseSRWLockExclusive(&lock_);
  WakeAllConditionVariable(&changed_);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
}

// The lock orders the spans' hand-over: the thread reads them only while a run is requested.
DWORD WINAPI KeyBatch::Run(void* self) {
  auto* batch = static_cast<KeyBatch*>(self);
  AcquireSRWLockExclusive(&batch->lock_);
  for (;;) {
    // The loop tests again after each wake, which may be spurious.
    while (!batch->requested_ && !batch->stopping_) {
      SleepConditionVariableSRW(&batch->changed_, &batch->lock_, INFINITE, 0);
    }
    if (batch->stopping_) break;
    batch->readAll();
    batch->requested_ = false;
    WakeAllConditionVariable(&batch->changed_);
  }
  ReleaseSRWLockExclusive(&batch->lock_);
  return 0;
}

void KeyBatch::readAll() {
  for (std::size_t i = 0; i < keys_.size() && i < down_.size(); ++i) {
    down_[i] = keyState_(keys_[i]) < 0;
  }
}

void KeyBatch::Read(std::span<const std::uint8_t> keys, std::span<bool> down) {
  keys_ = keys;
  down_ = down;
  if (!startTried_) {
    startTried_ = true;
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  if (thread_) {
    AcquireSRWLockExclusive(&lock_);
    requested_ = true;
    WakeAllConditionVariable(&changed_);
    while (requested_) SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
    ReleaseSRWLockExclusive(&lock_);
  } else {
    readAll();
  }
  // The spans point into the caller's storage, so they are dropped before returning.
  keys_ = {};
  down_ = {};
}

}  // namespace quib::win32
