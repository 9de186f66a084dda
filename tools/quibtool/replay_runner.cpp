#include "replay_runner.h"

#include "app/program.h"
#include "platform/portable/posix_files.h"
#include "replay_desktop.h"

namespace quibtool {
namespace {

using namespace quib;

// WM_LBUTTONUP: the shell sends it between the presses of a double click.
constexpr std::uint32_t kLButtonUp = 0x0202;

class Interpreter {
 public:
  Interpreter(ReplayDesktop& desktop, const ReplayOptions& options, ReplayOutcome& outcome)
      : desktop_(desktop), options_(options), outcome_(outcome) {}

  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (closed_) {
        note(step.line, "the program has ended; the rest of the script is not run");
        outcome_.status = 2;
        return;
      }
      line_ = step.line;
      std::visit(*this, step.action);
    }
  }
  bool closed() const { return closed_; }

  void operator()(const KeysStep& s) {
    for (std::int32_t vk : s.vks) desktop_.SetKey(vk, s.down);
  }
  void operator()(const MoveStep& s) { desktop_.SetCursor(s.x, s.y); }
  void operator()(const TickStep& s) {
    for (int i = 0; i < s.count; ++i) {
      if (!desktop_.RunTimer1Ticks(1)) {
        note(line_, "Timer1 is not running: " + std::to_string(i) + " of " +
                        std::to_string(s.count) + " ticks ran");
        return;
      }
    }
  }
  void operator()(const WaitStep& s) { desktop_.Advance(s.ms); }
  void operator()(const AnswerStep& s) { desktop_.QueueAnswer({s.answer, s.text, 0}); }
  void operator()(const ShellResultStep& s) { desktop_.QueueShellResult(s.result); }
  void operator()(const ChdirFailsStep&) { desktop_.FailNextChdir(); }
  void operator()(const TrayStep& s) {
    switch (s.click) {
      case TrayStep::Click::Left:
        desktop_.TrayMessage(s.id, msg::LButtonDown);
        break;
      case TrayStep::Click::Right:
        desktop_.TrayMessage(s.id, msg::RButtonDown);
        break;
      case TrayStep::Click::Double:
        for (std::uint32_t m : {msg::LButtonDown, kLButtonUp, msg::LButtonDblClk, kLButtonUp}) {
          desktop_.TrayMessage(s.id, m);
        }
        break;
    }
  }
  void operator()(const DropStep& s) { desktop_.Drop(s.paths); }
  void operator()(const ButtonStep& s) { desktop_.Click(FormId::FQuib1, s.button); }
  void operator()(const PopupClickStep&) { desktop_.Click(FormId::FQuib2, ComponentId::Image1); }
  void operator()(const CloseStep&) {
    if (desktop_.RequestClose()) closed_ = true;
  }
  // The settings program's write, which the program does not see as one of its own.
  void operator()(const WriteStep& s) {
    std::string path = options_.programFolder + "Quib.Ini";
    if (!PosixSettingsFile().store.WriteSettingText(path, s.section, s.key, s.value)) {
      note(line_, "cannot write " + path);
      outcome_.status = 1;
    }
  }
  void operator()(const StartSecondStep&) {
    int code = ProgramMain(desktop_);
    desktop_.AddOwnEvent(ExitEvent(desktop_.Now(), code));
  }

 private:
  void note(int line, const std::string& text) {
    outcome_.notes.push_back("line " + std::to_string(line) + ": " + text);
  }

  ReplayDesktop& desktop_;
  const ReplayOptions& options_;
  ReplayOutcome& outcome_;
  int line_ = 0;
  bool closed_ = false;
};

}  // namespace

ReplayOutcome RunReplay(const Script& script, const ReplayOptions& options) {
  ReplayOutcome outcome;
  ReplayDesktop desktop(options.programFolder);
  desktop.SetScreenSize(script.screenWidth, script.screenHeight);
  desktop.SetLayout(script.layout);
  std::uint64_t saved = 0;
  if (options.pngFolder) {
    desktop.afterTick = [&] {
      for (; saved < desktop.drawings(); ++saved) {
        std::string path = *options.pngFolder + "/trace-" + std::to_string(saved + 1) + ".png";
        const sim::SimForm& popup = desktop.form(FormId::FQuib2);
        if (desktop.canvas().SavePng(path, popup.width, popup.height)) {
          outcome.pictures.push_back(path);
        } else {
          outcome.notes.push_back("cannot write " + path);
          outcome.status = 1;
        }
      }
    };
  }
  Interpreter interpreter(desktop, options, outcome);
  desktop.SetDriver([&](sim::SimPlatform&) { interpreter.Run(script.steps); });
  int code = ProgramMain(desktop);
  if (interpreter.closed()) desktop.AddOwnEvent(ExitEvent(desktop.Now(), code));
  outcome.events = desktop.MergedEvents();
  return outcome;
}

}  // namespace quibtool
