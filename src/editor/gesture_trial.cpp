#include "editor/gesture_trial.h"

#include <string>
#include <vector>

#include "engine/command_choice.h"
#include "engine/trace_lookup.h"
#include "platform/cp932.h"
#include "settings/command_table.h"
#include "settings/program_names.h"

namespace quib::editor {
namespace {

// The window's table: ACTCODE cut as the load cuts it, RUNPOS and PROGRAMS as they stand.
class ModelTraces : public TraceTable {
 public:
  ModelTraces(const SettingsModel& model, int cell, std::string_view program)
      : model_(model), cell_(cell), program_(program) {
    const std::size_t kept = Info(CommandField::ACTCODE).byteLimit;
    for (std::size_t i = 0; i < model.commandCount(); ++i) {
      codes_.push_back(model.Text(i, CommandField::ACTCODE).substr(0, kept));
    }
  }
  std::size_t size() override { return codes_.size(); }
  std::string_view code(std::size_t i) override { return codes_[i]; }
  bool takesStart(std::size_t i) override {
    return RunPosAccepts(model_.Text(i, CommandField::RUNPOS), cell_);
  }
  Fit fit(std::size_t i) override {
    return FitOver(model_.Text(i, CommandField::PROGRAMS), program_);
  }

 private:
  const SettingsModel& model_;
  int cell_;
  std::string_view program_;
  std::vector<std::string> codes_;
};

}  // namespace

std::optional<std::size_t> CommandForTrace(const SettingsModel& model, std::string_view trace,
                                           int cell, std::string_view program) {
  ModelTraces table(model, cell, program);
  if (std::optional<TraceMatch> m = FirstCommandForTrace(table, trace)) return m->command;
  return std::nullopt;
}

std::vector<std::string> ListedPrograms(const SettingsModel& model) {
  std::vector<std::string> programs;
  for (std::size_t i = 0; i < model.commandCount(); ++i) {
    ForEachProgramName(model.Text(i, CommandField::PROGRAMS), [&](std::string_view name) {
      for (const std::string& p : programs) {
        if (SameNameIgnoringCase(p, name)) return;
      }
      programs.emplace_back(name);
    });
  }
  return programs;
}

}  // namespace quib::editor
