// The program started on a simulated desktop of its own, in a fresh folder that holds its
// Quib.Ini, as the entry starts it but without entering the message loop: the caller drives the
// desktop, which routes what it delivers to the program. The folder goes with the object.
#pragma once

#include <string>
#include <string_view>

#include "app/program.h"
#include "platform/sim/sim_platform.h"

namespace quib::test {

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }  // with its final separator

 private:
  std::string path_;
};

void WriteFileBytes(const std::string& path, std::string_view bytes);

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

// The entry's start-up on a desktop whose sink is the program: the forms with their design-time
// timers, then FormCreate, whose error the program shows in its error box.
void StartUp(sim::SimPlatform& sim, Program& program);

}  // namespace quib::test
