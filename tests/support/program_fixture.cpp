/*
 * Connects the program under test to the simulated desktop: QuibTest creates the forms and routes
 * events without a start-up, while ProgramTest runs the whole entry with a script as the user.
 */
#include "support/program_fixture.h"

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
  // A second Run replaces the earlier program but keeps the same desktop and folder.
  program = std::make_unique<Program>(sim);
  // The script is copied into the driver. With an empty one the driver returns at once, which ends
  // the loop.
  sim.SetDriver([script](sim::SimPlatform&) {
    if (script) script();
  });
  return program->Run();
}

bool ProgramTest::Close(BoxAnswer answer) {
  // Queued first, because the confirmation needs its answer while RequestClose is still running.
  sim.QueueAnswer({answer, std::nullopt, 0});
  return sim.RequestClose();
}

}  // namespace quib::test
