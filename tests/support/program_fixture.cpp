#include "support/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/panel.h"
#include "support/sjis.h"

namespace quib::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quib-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ + name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path_ + name);
}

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

}  // namespace quib::test
