#include "support/program_fixture.h"

#include <stdexcept>

#include "app/panel.h"
#include "support/sjis.h"

namespace quib::test {

QuibTest::QuibTest() : sim(folder.path()), program(sim), q(program.quib()) {
  sim.CreateForm(PanelLayout());
  sim.CreateForm(PopupLayout());
  sim.SetSink(&program);
}

void ProgramTest::WriteSettings(std::string_view utf8) {
  folder.Write("Quib.Ini", Sjis(utf8));
}

int ProgramTest::Run(std::function<void()> script) {
  program = std::make_unique<Program>(sim);
  sim.SetDriver([script](sim::SimPlatform&) {
    if (script) script();
  });
  return program->Run();
}

bool ProgramTest::Close(BoxAnswer answer) {
  sim.QueueAnswer({answer, std::nullopt, 0});
  return sim.RequestClose();
}

namespace {
std::string Written(const TempFolder& folder, std::string_view bytes) {
  folder.Write("Quib.Ini", bytes);
  return folder.file("Quib.Ini");
}
}  // namespace

// The sink is set only after the start-up: like the entry, nothing reaches the program before
// its loop would run.
StartedProgram::StartedProgram(std::string_view settingsBytes)
    : iniPath(Written(folder, settingsBytes)), sim(folder.path()), program(sim), q(program.quib()) {
  if (!program.Start()) throw std::logic_error("the desktop already runs an instance");
  sim.SetSink(&program);
}

}  // namespace quib::test
