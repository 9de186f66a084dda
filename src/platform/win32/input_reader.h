// The backend's reads of the keys and the pointer. Each GetAsyncKeyState is a call into the
// window server, and the program polls every chord and hot key a hundred times a second while
// nobody touches the machine; so a key's state is answered from memory while no input has
// happened since it was read. Raw keyboard and mouse input of the whole session (RIDEV_INPUTSINK,
// to a message-only window of this thread) tells of input; what it cannot tell (a release on
// the secure desktop, a state that UIPI hides) is read again at least every 250 ms, every key
// asked for in one run. The memory is trusted only while raw input is heard: from its first
// event on, and again after the refresh has found a change that raw input did not announce.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/desktop_types.h"
#include "platform/win32/key_batch.h"

namespace quib::win32 {

// The system calls the reader makes; a test gives others.
struct InputSource {
  SHORT(WINAPI* asyncKeyState)(int vk) = ::GetAsyncKeyState;
  DWORD(WINAPI* tickCount)() = ::GetTickCount;
  int(WINAPI* systemMetrics)(int index) = ::GetSystemMetrics;
  BOOL(WINAPI* cursorPos)(LPPOINT point) = ::GetCursorPos;
};

class InputReader {
 public:
  // A key state read afresh is trusted only after this long without input: raw input may come
  // before the system's key state has taken the event in.
  static constexpr DWORD SettleMs = 50;
  // Every key is read afresh at least this often, input or not.
  static constexpr DWORD RefreshMs = 250;

  explicit InputReader(HINSTANCE instance, InputSource source = {});
  ~InputReader();
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // Whether the key is down now. VK_LBUTTON and VK_RBUTTON are the logical buttons:
  // GetAsyncKeyState reads the physical ones, and a left-handed user swaps them.
  bool KeyDown(int vk);
  // The pointer in screen pixels. While the system refuses it (the secure desktop, the lock
  // screen) the last good position: (0, 0) would be a corner.
  Point CursorPos();

  // Raw input has announced an event.
  void OnRawInput();
  // An input event has happened: announced, or our own keystroke.
  void OnInput();
  // The keys may have changed unannounced: a wait kept the thread from its messages, where
  // the announcements wait.
  void Forget();
  // Whether keys are answered from memory.
  bool Trusting() const { return window_ != nullptr && heard_; }

 private:
  struct Entry {
    std::uint32_t generation = 0;  // 0: never trusted
    bool down = false;
    bool asked = false;  // since the last refresh
  };
  static LRESULT CALLBACK SignalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void listen();
  void refresh(DWORD now);
  bool remembered(const Entry& e) const;
  void remember(Entry& e, bool down, DWORD now) const;
  int physical(int vk, DWORD now);

  HINSTANCE instance_;
  InputSource source_;
  HWND window_ = nullptr;
  bool listenTried_ = false;
  bool heard_ = false;
  std::uint32_t generation_ = 1;
  DWORD refreshedAt_ = 0;
  DWORD inputAt_ = 0;
  std::array<Entry, 256> keys_ = {};
  std::array<std::uint8_t, 256> asked_ = {};  // the keys asked for since the last refresh
  std::size_t askedCount_ = 0;
  KeyBatch batch_;
  Entry swapped_;  // SM_SWAPBUTTON, kept as a key
  std::optional<Point> lastCursor_;
};

}  // namespace quib::win32
