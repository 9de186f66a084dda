#include "engine/dispatch.h"

#include <string>
#include <string_view>

#include "actions/launcher.h"
#include "actions/window_services.h"
#include "engine/command_choice.h"
#include "engine/trace_lookup.h"
#include "quib/quib.h"
#include "quib/texts.h"
#include "settings/command_table.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"

namespace quib {
namespace {

// Disarms the engine while the confirmation box is open, and arms it again on every way out,
// so an error raised by the launch cannot leave the engine disarmed.
class DisarmedWhileAsking {
 public:
  explicit DisarmedWhileAsking(EngineState& e) : e_(e) {
    e_.mouseActionState = MouseActionState::MouseActionNO;
  }
  ~DisarmedWhileAsking() { e_.mouseActionState = MouseActionState::MouseActionOK; }
  DisarmedWhileAsking(const DisarmedWhileAsking&) = delete;
  DisarmedWhileAsking& operator=(const DisarmedWhileAsking&) = delete;

 private:
  EngineState& e_;
};

void RunServiceGesture(Quib& q) {
  if (q.commands.entries[0].ACTCODE == NoActionCode) return;
  for (int k = 0; k < 8; ++k) {
    if (q.engine.TraceCode == ServiceTraces[k]) {
      RunWindowService(q, q.system.WinService[k]);
      return;
    }
  }
}

// Read from the file at the moment of use, so the settings program's edits count at once; a
// gesture passes the whole text, not the table's cut.
std::string ReadDescription(Quib& q, int i) {
  constexpr const CommandKey& description = CommandKeyNamed("DISCRIPTION");
  std::unique_ptr<SettingsReader> reader = q.platform.OpenSettings(SettingsPath(q));
  return ReadSettingText(*reader, CommandSection(i), description.name, description.defaultText);
}

bool ConfirmRun(Quib& q, const std::string& description) {
  const std::string question = '"' + description + "\"\r" + text::RunQuestionTail;
  return q.platform.ShowMessageBox(question, text::RunCaption, BoxButtons::OkCancel,
                                   BoxIcon::None) == BoxAnswer::Ok;
}

// Starts command i, after the question with MODE 1; false when the user said no.
bool RunChosen(Quib& q, int i) {
  const std::string description = ReadDescription(q, i);
  if (q.system.MODE == mode::Ask) {
    DisarmedWhileAsking asking(q.engine);
    if (!ConfirmRun(q, description)) return false;
  }
  LaunchCommand(q, i, description);
  return true;
}

// The loaded table, with RUNPOS read from the file at the moment of use.
class LoadedTraces : public TraceTable {
 public:
  explicit LoadedTraces(Quib& q) : q_(q), program_(q.engine.gestureFront.program) {}
  std::size_t size() override { return CommandSlots; }
  std::string_view code(std::size_t i) override { return q_.commands.entries[i].ACTCODE; }
  bool takesStart(std::size_t i) override { return CheckRunPos(q_, static_cast<int>(i)) == 1; }
  Fit fit(std::size_t i) override { return FitOver(q_.commands.entries[i], program_); }
  void passedOver(std::size_t i) override {
    NoteChoice(q_, ChoiceTrigger::Gesture, static_cast<int>(i), ChoiceWhy::OtherPrograms, program_);
    skipped = true;
  }
  const std::string& program() const { return program_; }
  bool skipped = false;  // a command limited to other programs had the trace

 private:
  Quib& q_;
  const std::string& program_;
};

// A No to the question goes on to the next command for the trace.
void RunSelectionGesture(Quib& q) {
  const std::string& trace = q.engine.TraceCode;
  LoadedTraces table(q);
  bool answered = false;
  for (std::optional<TraceMatch> m = FirstCommandForTrace(table, trace); m;
       m = FirstCommandForTrace(table, trace, m)) {
    answered = true;
    const int command = static_cast<int>(m->command);
    if (m->pass == Fit::Here || table.skipped) {
      NoteChoice(q, ChoiceTrigger::Gesture, command,
                 m->pass == Fit::Here ? ChoiceWhy::ProgramInFront : ChoiceWhy::NoneForProgram,
                 table.program());
    }
    if (RunChosen(q, command)) return;
  }
  if (!answered && q.system.ACTERRMSG == 1) {
    q.platform.ShowMessageBox(text::NoMouseAction, text::RunCaption, BoxButtons::Ok, BoxIcon::None);
  }
}

}  // namespace

void DispatchMouseAction(Quib& q) {
  const bool service = q.engine.ServiceGesture > 0;
  // Cleared first so that it is 0 afterwards even when a launch raises an error.
  q.engine.ServiceGesture = 0;
  if (service) {
    RunServiceGesture(q);
  } else {
    RunSelectionGesture(q);
  }
}

}  // namespace quib
