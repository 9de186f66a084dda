// The program started on a simulated desktop of its own, in a fresh folder that holds its
// Quib.Ini, as the entry starts it but without entering the message loop: the caller drives the
// desktop, which routes what it delivers to the program. The folder goes with the object. Free of
// GoogleTest, so the benchmarks and fuzz targets build it too.
#pragma once

#include <string>
#include <string_view>

#include "app/program.h"
#include "platform/sim/sim_platform.h"
#include "support/temp_folder.h"

namespace quib::test {

class StartedProgram {
 public:
  explicit StartedProgram(std::string_view settingsBytes);
  std::string ReadSettingsBytes() const;

  TempFolder folder;
  std::string iniPath;
  sim::SimPlatform sim;
  Program program;
  Quib& q;
};

// The entry's start-up up to its message loop, then the desktop delivers to the program.
void StartUp(sim::SimPlatform& sim, Program& program);

}  // namespace quib::test
