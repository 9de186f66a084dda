// The timers on the main form, and the one blocking pause.
#pragma once

#include <cstdint>

#include "platform/desktop_types.h"

namespace quib {

class Timers {
 public:
  virtual ~Timers() = default;
  // A timer runs while it is enabled and its period is not 0.
  virtual void SetTimerEnabled(TimerId timer, bool enabled) = 0;
  virtual void SetTimerInterval(TimerId timer, std::uint32_t ms) = 0;
  virtual bool TimerEnabled(TimerId timer) = 0;
  virtual std::uint32_t TimerInterval(TimerId timer) = 0;
  virtual void Sleep(std::uint32_t ms) = 0;  // blocks; delivers no messages
};

}  // namespace quib
