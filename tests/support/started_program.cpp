#include "support/started_program.h"

#include "app/panel.h"
#include "app/program.h"
#include "settings/ini_file.h"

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

void StartUp(sim::SimPlatform& sim, Program& program) {
  sim.SetSink(&program);
  sim.CreateForm(PanelLayout());
  sim.SetTimerInterval(TimerId::Timer1, 30);
  sim.SetTimerEnabled(TimerId::Timer1, true);
  sim.SetTimerInterval(TimerId::Timer2, 1000);
  sim.SetTimerEnabled(TimerId::Timer2, true);
  sim.CreateForm(PopupLayout());
  try {
    FormCreate(program.quib());
  } catch (const QuibError& error) {
    ShowErrorBox(program.quib(), error);
  }
}

std::string StartedProgram::ReadSettingsBytes() const {
  return ReadWholeFile(iniPath).value_or("<unreadable>");
}

}  // namespace quib::test
