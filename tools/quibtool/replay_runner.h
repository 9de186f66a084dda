// Runs the whole program on a simulated desktop, driven by a replay script.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "replay_events.h"
#include "replay_script.h"

namespace quibtool {

struct ReplayOptions {
  std::string programFolder;  // with its final separator; Quib.Ini is read there
  std::optional<std::string> pngFolder;
};

struct ReplayOutcome {
  std::vector<ReplayEvent> events;
  std::vector<std::string> notes;     // for the user, on stderr: what the script could not do
  std::vector<std::string> pictures;  // the PNG files written, in order
  int status = 0;                     // 0, 1 a failure (a picture not written), 2 a script fault
};

ReplayOutcome RunReplay(const Script& script, const ReplayOptions& options);

}  // namespace quibtool
