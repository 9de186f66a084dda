// The refresh's run of key reads on its own thread: every run answers its own keys, in order,
// however fast the runs follow each other.
#include "platform/win32/key_batch.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>

namespace quib::win32 {
namespace {

// Which keys are down changes with every run; the reads say on which thread they ran.
std::atomic<int> runNumber{0};
std::atomic<DWORD> readThread{0};

SHORT WINAPI RoundKeyState(int vk) {
  readThread = GetCurrentThreadId();
  return (vk + runNumber) % 3 == 0 ? SHORT{-0x8000} : SHORT{0};
}

DWORD WINAPI ManyRuns(void* failures) {
  KeyBatch batch(RoundKeyState);
  std::array<std::uint8_t, 40> keys;
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<std::uint8_t>(0x30 + i * 5);
  for (int r = 0; r < 2000; ++r) {
    runNumber = r;
    const std::size_t count = 1 + r % keys.size();
    std::array<bool, 40> down;
    down.fill(r % 2 == 0);
    batch.Read(std::span(keys).first(count), std::span(down).first(count));
    for (std::size_t i = 0; i < count; ++i) {
      if (down[i] != ((keys[i] + r) % 3 == 0)) ++*static_cast<int*>(failures);
    }
    if (readThread == GetCurrentThreadId()) ++*static_cast<int*>(failures);
  }
  return 0;
}

// A lost hand-over would hang the run; the watchdog turns that into a failure.
TEST(KeyBatchRuns, EveryRunAnswersItsOwnKeysOnTheBatchThread) {
  int failures = 0;
  HANDLE runs = CreateThread(nullptr, 0, ManyRuns, &failures, 0, nullptr);
  ASSERT_TRUE(runs);
  if (WaitForSingleObject(runs, 60000) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "KeyBatchRuns: the runs did not end within 60 s\n");
    TerminateProcess(GetCurrentProcess(), 1);
  }
  CloseHandle(runs);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace quib::win32
