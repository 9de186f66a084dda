// Any key sequence on the simulated desktop: it ends, every key it presses is released again in
// order, and the input of the thread is never left attached to the foreground thread.
#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include "actions/key_sender.h"
#include "platform/sim/sim_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The text is NUL-terminated: what follows a NUL is never read.
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text = input.substr(0, input.find('\0'));
  // Repeat counts of five digits and more only make the desktop's record outgrow the memory
  // limit; the program's own sequences have none.
  if (text.find_first_of("0123456789") != std::string::npos) {
    int run = 0;
    for (char c : text) {
      run = c >= '0' && c <= '9' ? run + 1 : 0;
      if (run > 4) return -1;
    }
  }
  quib::sim::SimPlatform sim("C:\\Quib\\");
  sim.SetLayout(data[0] & 1 ? quib::sim::KeyboardLayout::Jp : quib::sim::KeyboardLayout::Us);
  sim.SetForeground(sim.AddWindow(data[0] & 2 ? quib::sim::SimPlatform::OwnThread : 7, 7));
  sim.RefuseAttach(data[0] & 4);

  quib::SendKeySequence(sim, text);

  std::map<int, int> held;
  for (const quib::sim::TimedEvent& e : sim.events()) {
    if (const auto* key = std::get_if<quib::sim::KeyEvent>(&e.event)) {
      int& depth = held[key->vk];
      depth += key->up ? -1 : 1;
      if (depth < 0) std::abort();
    }
  }
  for (auto& [vk, depth] : held) {
    if (depth != 0) std::abort();
  }
  if (sim.GetFocus() != 0) std::abort();
  return 0;
}
