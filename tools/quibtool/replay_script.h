// The replay script: one command per line, read whole before the program starts so that a
// malformed line stops the replay before anything has run.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/layout.h"
#include "platform/platform.h"
#include "platform/sim/sim_keyboard.h"

namespace quibtool {

struct KeysStep {
  bool down = false;
  std::vector<std::int32_t> vks;
};
struct MoveStep {
  std::int32_t x = 0, y = 0;
};
struct TickStep {
  int count = 1;
};
struct WaitStep {
  std::uint64_t ms = 0;
};
struct AnswerStep {
  quib::BoxAnswer answer = quib::BoxAnswer::Ok;
  std::optional<std::string> text;  // code page 932
};
struct ShellResultStep {
  std::int64_t result = 0;
};
struct ChdirFailsStep {};
struct TrayStep {
  enum class Click { Left, Right, Double };
  std::uint32_t id = 0;
  Click click = Click::Left;
};
struct DropStep {
  std::vector<std::string> paths;  // code page 932
};
struct ButtonStep {
  quib::ComponentId button = quib::ComponentId::Button1;
};
struct PopupClickStep {};
struct CloseStep {};
struct WriteStep {
  std::string section, key, value;  // code page 932
};
struct StartSecondStep {};
// Every monitor, the primary first.
struct MonitorsStep {
  std::vector<quib::Rect> monitors;
};
// A window of another program comes to the front; none: no window is in front.
struct FrontStep {
  std::optional<std::string> program;  // code page 932
  quib::Rect bounds;
  bool titled = false;
  bool minimised = false;
  bool desktop = false;
};

using Action = std::variant<KeysStep, MoveStep, TickStep, WaitStep, AnswerStep, ShellResultStep,
                            ChdirFailsStep, TrayStep, DropStep, ButtonStep, PopupClickStep,
                            CloseStep, WriteStep, StartSecondStep, MonitorsStep, FrontStep>;

struct Step {
  int line = 0;
  Action action;
};

// What comes before start, and the steps that run inside the program's message loop.
struct Script {
  std::int32_t screenWidth = 1024, screenHeight = 768;
  quib::sim::KeyboardLayout layout = quib::sim::KeyboardLayout::Us;
  std::vector<Step> steps;
};

// what(): "line N: ..." naming the first malformed line.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Texts of the script are UTF-8; they come out in code page 932.
Script ParseScript(std::string_view text);

}  // namespace quibtool
