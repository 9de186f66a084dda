#include "actions/launcher.h"

#include <string>

#include "actions/launch_failure.h"
#include "actions/typed_keys.h"
#include "platform/path_limits.h"
#include "quib/quib.h"
#include "quib/texts.h"
#include "settings/command_table.h"

namespace quib {
namespace {

constexpr std::string_view kOpen = "open";

// Hands the last gesture's trace to the palette instead of starting the entry.
void HandOffToPalette(Quib& q, std::string_view description) {
  const LaunchFields& f = q.launch;
  std::string parameters = "A " + q.engine.TraceCode;
  std::string file = q.programFolder + text::PaletteProgram;
  // A working folder no program may have is not handed on: the palette starts in its own.
  const std::string& folder = FolderTooLong(f.workFolder) ? q.programFolder : f.workFolder;
  std::intptr_t result = q.platform.StartCompanion(file, parameters, folder, f.showCommand);
  ShowLaunchFailure(q, result, description);
}

// A path Windows cannot start from is said plainly, rather than as a file that is not found;
// true when the command may start.
bool PathsFit(const LaunchServices& services, const LaunchFields& f, std::string_view description) {
  PathTooLong tooLong = CommandPathTooLong(f.commandLine, f.workFolder);
  if (tooLong == PathTooLong::None) return true;
  if (services.PRGERRMSG != 1) return false;
  const bool program = tooLong == PathTooLong::Program;
  std::string message = "\"";
  message += description;
  message += "\"";
  message += program ? text::ProgramPathTooLong : text::WorkFolderTooLong;
  message += "\r\r\"";
  message += program ? f.commandLine : f.workFolder;
  message += "\"";
  services.boxes.ShowMessageBox(message, text::LaunchErrorCaption, BoxButtons::Ok, BoxIcon::None);
  return false;
}

void EnterWorkFolder(const LaunchServices& services, const std::string& folder,
                     std::string_view description) {
  if (folder.empty() || services.starter.ChangeDirectory(folder)) return;
  if (services.PRGERRMSG != 1) return;
  std::string message = "\"";
  message += description;
  message += "\"";
  message += text::BadWorkFolder;
  message += "\r\r\"";
  message += folder;
  message += "\"";
  services.boxes.ShowMessageBox(message, text::LaunchErrorCaption, BoxButtons::Ok, BoxIcon::None);
}

}  // namespace

void StartEntry(const LaunchServices& services, LaunchFields& entry, std::string_view description,
                const AskOptions& askOptions) {
  if (!PathsFit(services, entry, description)) return;
  if (askOptions) {
    std::string options = entry.options;
    if (!askOptions(options)) return;
    entry.options = std::move(options);
  }
  EnterWorkFolder(services, entry.workFolder, description);
  std::intptr_t result = services.starter.ShellExecuteFile(kOpen, entry.commandLine, entry.options,
                                                           entry.workFolder, entry.showCommand);
  ShowLaunchFailure(services.boxes, services.PRGERRMSG, result, description);
}

void LaunchCommand(Quib& q, int index, std::string_view description) {
  ReadLaunchFields(q, index);
  // A typing command too: the palette types into the window the stroke was drawn over.
  if (q.system.MODE == mode::ToPalette && q.engine.ActionSource == action_source::Gesture) {
    HandOffToPalette(q, description);
    return;
  }
  if (!q.launch.sendKeys.empty()) {
    TypeCommandKeys(q, description, q.launch.sendKeys);
    q.engine.ActionSource = action_source::None;
    return;
  }
  AskOptions askOptions;
  if (q.system.RUNOPTION == 1 && q.engine.OptionPromptMode == 1) {
    askOptions = [&](std::string& options) {
      return q.platform.InputQuery(description, text::OptionPrompt, options);
    };
  }
  StartEntry({q.platform, q.platform, q.system.PRGERRMSG}, q.launch, description, askOptions);
  q.engine.ActionSource = action_source::None;
}

}  // namespace quib
