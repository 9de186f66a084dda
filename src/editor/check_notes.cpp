#include "editor/check_notes.h"

#include <algorithm>

#include "platform/cp932.h"

namespace quib::editor {

CheckNotes CheckModel(const SettingsModel& model, const check::CheckEnvironment& environment) {
  CheckNotes notes;
  notes.commands.resize(model.commandCount());
  for (Finding& f : check::CheckSettings(model.Saved(), environment)) {
    std::optional<int> n = check::CommandIndex(f.section);
    if (n && static_cast<std::size_t>(*n) < model.commandCount()) {
      CommandNotes& command = notes.commands[static_cast<std::size_t>(*n)];
      if (f.code == "command") {
        command.summary = f.message;
      } else {
        command.findings.push_back(std::move(f));
      }
    } else if (SameTextIgnoringCase(f.section, "SYSTEM")) {
      notes.system.push_back(std::move(f));
    } else {
      notes.others.push_back(std::move(f));
    }
  }
  return notes;
}

std::vector<Finding> FindingsFor(const std::vector<Finding>& findings, std::string_view key) {
  std::vector<Finding> about;
  for (const Finding& f : findings) {
    if (SameTextIgnoringCase(f.key, key)) about.push_back(f);
  }
  std::stable_sort(about.begin(), about.end(), [](const Finding& a, const Finding& b) {
    return static_cast<int>(a.severity) < static_cast<int>(b.severity);
  });
  return about;
}

}  // namespace quib::editor
