#include "replay_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "platform/portable/posix_files.h"
#include "replay_desktop.h"

namespace quibtool {
namespace {

using namespace quib;

// WM_LBUTTONUP: the shell sends it between the presses of a double click.
constexpr std::uint32_t kLButtonUp = 0x0202;
// Threads and processes of the programs a script brings to the front, clear of the program's own.
constexpr std::uint32_t kFirstOtherProcess = 1000;

class Interpreter {
 public:
  Interpreter(ReplayDesktop& desktop, const ReplayOutput& output, int& status)
      : desktop_(desktop), output_(output), status_(status) {}

  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (closed_) {
        note(step.line, "the program has ended; the rest of the script is not run");
        status_ = 2;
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
  // The shell sends messages only for the icons it shows.
  void operator()(const TrayStep& s) {
    if (desktop_.trayIcons().count(s.id) == 0) {
      note(line_, "no icon with id " + std::to_string(s.id) +
                      " is in the notification area; the step is not run");
      status_ = 2;
      return;
    }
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
    const bool ok = PosixSettingsFile().store.WriteSettingText(desktop_.settingsPath(), s.section,
                                                               s.key, s.value);
    desktop_.AddOwnEvent(SettingsWriteEvent(desktop_.Now(), s.section, s.key, s.value, ok));
    if (!ok) {
      note(line_, "cannot write " + desktop_.settingsPath());
      status_ = 1;
    }
  }
  void operator()(const MonitorsStep& s) { desktop_.SetMonitors(s.monitors); }
  // Each front window is a window of a program of its own.
  void operator()(const FrontStep& s) {
    if (!s.program) {
      desktop_.SetForeground(0);
      return;
    }
    const std::uint32_t process = ++otherPrograms_ + kFirstOtherProcess;
    WindowHandle window = desktop_.AddWindow(process, process);
    sim::SimWindow& w = desktop_.Window(window);
    w.program = *s.program;
    w.bounds = s.bounds;
    w.titled = s.titled;
    w.iconic = s.minimised;
    w.desktop = s.desktop;
    desktop_.SetForeground(window);
  }
  void operator()(const StartSecondStep&) {
    int code = ProgramMain(desktop_);
    desktop_.AddOwnEvent(ExitEvent(desktop_.Now(), code));
  }

 private:
  void note(int line, const std::string& text) {
    output_.note("line " + std::to_string(line) + ": " + text);
  }

  ReplayDesktop& desktop_;
  const ReplayOutput& output_;
  int& status_;
  int line_ = 0;
  bool closed_ = false;
  std::uint32_t otherPrograms_ = 0;
};

// Written beside its name and renamed, so that a picture is whole or absent.
bool SavePicture(const sim::SimCanvas& canvas, const std::string& path, std::int32_t width,
                 std::int32_t height) {
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);  // as a plainly created file, not mkstemp's owner-only one
  close(fd);
  if (canvas.SavePng(temporary, width, height) &&
      std::rename(temporary.c_str(), path.c_str()) == 0) {
    return true;
  }
  std::remove(temporary.c_str());
  return false;
}

}  // namespace

int RunReplay(const Script& script, const ReplayOptions& options, const ReplayOutput& output) {
  int status = 0;
  ReplayDesktop desktop(options.programFolder, options.settingsPath, output.event);
  desktop.SetScreenSize(script.screenWidth, script.screenHeight);
  desktop.SetLayout(script.layout);
  std::uint64_t saved = 0;
  if (options.pngFolder) {
    desktop.afterTick = [&] {
      for (; saved < desktop.drawings(); ++saved) {
        std::string path = *options.pngFolder + "/trace-" + std::to_string(saved + 1) + ".png";
        const sim::SimForm& popup = desktop.form(FormId::FQuib2);
        if (SavePicture(desktop.canvas(), path, popup.width, popup.height)) {
          output.picture(path);
        } else {
          output.note("cannot write " + path);
          status = 1;
        }
      }
    };
  }
  Interpreter interpreter(desktop, output, status);
  desktop.SetDriver([&](sim::SimPlatform&) { interpreter.Run(script.steps); });
  int code = ProgramMain(desktop);
  if (interpreter.closed()) desktop.AddOwnEvent(ExitEvent(desktop.Now(), code));
  return status;
}

}  // namespace quibtool
