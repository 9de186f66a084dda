// Any key sequence on the simulated desktop: it ends, every key it presses is released again in
// order, and the input of the thread is never left attached to the foreground thread.
//
// The presses are checked as they come instead of recorded: a repeat count may ask for billions
// of them. Past a budget the run is given up, a bound of this harness's time, not of the sender.
#include <array>
#include <cstdlib>
#include <string>

#include "actions/key_sender.h"
#include "platform/sim/sim_platform.h"

namespace {

constexpr long kKeyEventBudget = 1 << 18;

struct OverBudget {};

class Desktop : public quib::sim::SimPlatform {
 public:
  Desktop() : SimPlatform("C:\\Quib\\") {}

  void KeybdEvent(std::uint8_t vk, bool up) override {
    if (++events_ > kKeyEventBudget) throw OverBudget{};
    int& depth = held_[vk];
    depth += up ? -1 : 1;
    if (depth < 0) std::abort();
    SetKey(vk, !up);
  }

  bool AllReleased() const {
    for (int depth : held_) {
      if (depth != 0) return false;
    }
    return true;
  }

 private:
  long events_ = 0;
  std::array<int, 256> held_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Desktop sim;
  sim.SetLayout(data[0] & 1 ? quib::sim::KeyboardLayout::Jp : quib::sim::KeyboardLayout::Us);
  sim.SetForeground(sim.AddWindow(data[0] & 2 ? quib::sim::SimPlatform::OwnThread : 7, 7));
  sim.RefuseAttach(data[0] & 4);

  // The text is NUL-terminated: what follows a NUL is never read.
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    quib::SendKeySequence(sim, input.substr(0, input.find('\0')));
  } catch (const OverBudget&) {
    return -1;  // kept out of the corpus
  }
  if (!sim.AllReleased()) std::abort();
  if (sim.GetFocus() != 0) std::abort();
  return 0;
}
