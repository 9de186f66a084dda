#include "support/started_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/panel.h"
#include "app/program.h"
#include "settings/ini_file.h"

namespace quib::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quib-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

namespace {
std::string Written(const std::string& path, std::string_view bytes) {
  WriteFileBytes(path, bytes);
  return path;
}
}  // namespace

StartedProgram::StartedProgram(std::string_view settingsBytes)
    : iniPath(Written(folder.path() + "Quib.Ini", settingsBytes)),
      sim(folder.path()),
      program(sim),
      q(program.quib()) {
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
