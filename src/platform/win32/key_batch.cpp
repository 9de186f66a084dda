#include "platform/win32/key_batch.h"

namespace quib::win32 {

KeyBatch::~KeyBatch() {
  if (thread_) {
    stopping_ = true;
    SetEvent(request_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  if (request_) CloseHandle(request_);
  if (done_) CloseHandle(done_);
}

bool KeyBatch::start() {
  startTried_ = true;
  request_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (request_ && done_) thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  return thread_ != nullptr;
}

// The events order the spans' hand-over: the thread reads them only between a request and its
// done.
DWORD WINAPI KeyBatch::Run(void* self) {
  auto* batch = static_cast<KeyBatch*>(self);
  while (WaitForSingleObject(batch->request_, INFINITE) == WAIT_OBJECT_0 && !batch->stopping_) {
    batch->readAll();
    SetEvent(batch->done_);
  }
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
  if (thread_ || (!startTried_ && start())) {
    SetEvent(request_);
    WaitForSingleObject(done_, INFINITE);
  } else {
    readAll();
  }
  keys_ = {};
  down_ = {};
}

}  // namespace quib::win32
