// Runs the whole program on a simulated desktop, driven by a replay script.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "replay_events.h"
#include "replay_script.h"

namespace quibtool {

struct ReplayOptions {
  std::string programFolder;  // with its final separator: where the program looks for Quib.Ini
  std::string settingsPath;   // the file it finds there: a copy of Quib.Ini, or Quib.Ini itself
  std::optional<std::string> pngFolder;
};

// Where the results go, each as it happens, so that a long replay holds none of them.
struct ReplayOutput {
  std::function<void(const ReplayEvent&)> event;
  std::function<void(const std::string&)> note;     // what the script could not do
  std::function<void(const std::string&)> picture;  // a PNG file written
};

// 0; 1 a failure (a picture or a write of the script's not done); 2 a script fault (a step
// the program cannot take).
int RunReplay(const Script& script, const ReplayOptions& options, const ReplayOutput& output);

}  // namespace quibtool
