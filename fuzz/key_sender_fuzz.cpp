// Any key sequence on the simulated desktop: it ends, every key it presses is released again in
// order, and the input of the thread is never left attached to the foreground thread.
//
// The presses are checked as they come instead of recorded: a repeat count may ask for billions
// of them. Past a budget the run is given up, a bound of this harness's time, not of the sender.
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "actions/key_sender.h"
#include "platform/cp932.h"
#include "platform/key_synthesis.h"
#include "platform/sim/sim_keyboard.h"

namespace {

constexpr long kKeyEventBudget = 1 << 18;
constexpr std::uint32_t kOwnThread = 1;
constexpr quib::WindowHandle kForeground = 100;

struct OverBudget {};

// The foreground window belongs to foregroundThread; attaching to it may be refused.
class Desktop : public quib::KeySynthesis {
 public:
  Desktop(quib::sim::KeyboardLayout layout, std::uint32_t foregroundThread, bool refuseAttach)
      : layout_(layout), foregroundThread_(foregroundThread), refuseAttach_(refuseAttach) {}

  void KeybdEvent(std::uint8_t vk, bool up) override {
    if (++events_ > kKeyEventBudget) throw OverBudget{};
    int& depth = held_[vk];
    depth += up ? -1 : 1;
    if (depth < 0) std::abort();
  }
  bool KeyDown(std::uint8_t vk) override { return held_[vk] > 0; }
  std::int16_t KeyForChar(char c) override { return quib::sim::VkKeyScanOn(layout_, c); }
  bool IsDBCSLeadByte(std::uint8_t byte) override { return quib::IsLeadByte(byte); }
  quib::WindowHandle GetForegroundWindow() override { return kForeground; }
  std::uint32_t GetWindowThreadProcessId(quib::WindowHandle window,
                                         std::uint32_t* processId) override {
    if (processId) *processId = window == kForeground ? 7 : 0;
    return window == kForeground ? foregroundThread_ : 0;
  }
  std::uint32_t GetCurrentThreadId() override { return kOwnThread; }
  bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) override {
    if (from == to || from == 0 || to == 0) return false;
    if (!attach) return std::exchange(attached_, false);
    if (refuseAttach_) return false;
    attached_ = true;
    return true;
  }
  void WaitForInputIdle(std::uint32_t, std::uint32_t) override {}
  quib::WindowHandle GetFocus() override { return attached_ ? kForeground : 0; }
  void PostCharacter(quib::WindowHandle, std::uint8_t, std::uint8_t, std::intptr_t) override {}
  bool IsIconic(quib::WindowHandle) override { return false; }
  bool IsZoomed(quib::WindowHandle) override { return false; }
  void ShowWindow(quib::WindowHandle, std::int32_t) override {}
  void SetForegroundWindow(quib::WindowHandle) override {}

  bool AllReleased() const {
    for (int depth : held_) {
      if (depth != 0) return false;
    }
    return true;
  }
  bool Attached() const { return attached_; }

 private:
  quib::sim::KeyboardLayout layout_;
  std::uint32_t foregroundThread_;
  bool refuseAttach_;
  bool attached_ = false;
  long events_ = 0;
  std::array<int, 256> held_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Desktop desktop(data[0] & 1 ? quib::sim::KeyboardLayout::Jp : quib::sim::KeyboardLayout::Us,
                  data[0] & 2 ? kOwnThread : 7, data[0] & 4);

  // The text is NUL-terminated: what follows a NUL is never read.
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    quib::SendKeySequence(desktop, input.substr(0, input.find('\0')));
  } catch (const OverBudget&) {
    return -1;  // kept out of the corpus
  }
  if (!desktop.AllReleased()) std::abort();
  if (desktop.Attached()) std::abort();
  return 0;
}
