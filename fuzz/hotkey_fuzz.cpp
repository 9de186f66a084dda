// The HOTKEY conversion on both simulated layouts: no key means no modifiers, the code stays in
// the searched range, and the case of ASCII letters never matters.
#include <cstdlib>
#include <string>

#include "platform/sim/sim_platform.h"

namespace {

bool SameShortCut(const quib::ShortCut& a, const quib::ShortCut& b) {
  return a.code == b.code && a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  bool ascii = true;
  std::string folded = text;
  for (char& c : folded) {
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (quib::sim::KeyboardLayout layout :
       {quib::sim::KeyboardLayout::Us, quib::sim::KeyboardLayout::Jp}) {
    quib::sim::SimPlatform sim("C:\\Quib\\");
    sim.SetLayout(layout);
    quib::ShortCut result = sim.TextToShortCut(text);
    if (result.code > 597) std::abort();
    if (result.code == 0 && (result.shift || result.ctrl || result.alt)) std::abort();
    // Folding a trail byte of a double-byte character would change the character.
    if (ascii && !SameShortCut(result, sim.TextToShortCut(folded))) std::abort();
  }
  return 0;
}
