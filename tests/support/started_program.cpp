#include "support/started_program.h"

#include <stdexcept>

#include "platform/portable/posix_files.h"

namespace quib::test {

namespace {
std::string Written(const TempFolder& folder, std::string_view bytes) {
  folder.Write("Quib.Ini", bytes);
  return folder.file("Quib.Ini");
}
}  // namespace

StartedProgram::StartedProgram(std::string_view settingsBytes)
    : iniPath(Written(folder, settingsBytes)), sim(folder.path()), program(sim), q(program.quib()) {
  StartUp(sim, program);
}

// The sink is set only after the start-up: like the entry, nothing reaches the program before
// its loop would run.
void StartUp(sim::SimPlatform& sim, Program& program) {
  if (!program.Start()) throw std::logic_error("the desktop already runs an instance");
  sim.SetSink(&program);
}

std::string StartedProgram::ReadSettingsBytes() const {
  return ReadWholeFile(iniPath).value_or("<unreadable>");
}

}  // namespace quib::test
