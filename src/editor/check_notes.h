// The findings of the check on the file as a save would write it, sorted to the places
// the settings program shows them: a command's fields, a [SYSTEM] key, or the table as a whole.
#pragma once

#include <string>
#include <vector>

#include "check/check_rules.h"
#include "editor/settings_model.h"

namespace quib::editor {

using check::Finding;
using check::Severity;

struct CommandNotes {
  std::string summary;  // what starts it, as the check sums it up
  std::vector<Finding> findings;
};

struct CheckNotes {
  std::vector<CommandNotes> commands;  // one per entry of the model
  std::vector<Finding> system;         // [SYSTEM] keys
  std::vector<Finding> others;         // the table, other sections
};

CheckNotes CheckModel(const SettingsModel& model, const check::CheckEnvironment& environment);

// The findings about one key; the most severe first.
std::vector<Finding> FindingsFor(const std::vector<Finding>& findings, std::string_view key);

}  // namespace quib::editor
