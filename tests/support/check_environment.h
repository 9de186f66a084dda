// The check as quibtool runs it on Linux: the C library's code page 932 tables and a simulated
// keyboard, Japanese unless a case says otherwise.
#pragma once

#include "check/check_rules.h"
#include "platform/portable/posix_files.h"
#include "platform/sim/sim_keyboard.h"

namespace quib::test {

inline check::CheckEnvironment CheckOn(sim::KeyboardLayout layout = sim::KeyboardLayout::Jp) {
  static const IconvCp932 codec;
  return {codec, [layout](std::uint8_t vk) { return sim::KeyNameOn(layout, vk); }};
}

inline std::vector<check::Finding> Check(const std::string& bytes,
                                         sim::KeyboardLayout layout = sim::KeyboardLayout::Jp) {
  return check::CheckSettings(bytes, CheckOn(layout));
}

}  // namespace quib::test
