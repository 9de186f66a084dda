// quibtool replay: the whole program on the simulated desktop, driven by a script.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "commands.h"
#include "platform/portable/posix_files.h"
#include "replay_runner.h"

namespace quibtool {
namespace {

int Usage(const std::string& problem) {
  std::fprintf(stderr,
               "quibtool replay: %s\nusage: quibtool replay [--json] [--png DIR] "
               "[--folder DIR] SCRIPT\n",
               problem.c_str());
  return 2;
}

// Absolute, so that the companions' paths the program builds from it read unambiguously.
std::string FolderWithSeparator(const std::filesystem::path& folder) {
  std::string text =
      std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

int ReplayCommand(const Args& args) {
  bool json = false;
  std::optional<std::string> png, folder, scriptPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      json = true;
    } else if (a == "--png" || a == "--folder") {
      if (i + 1 == args.size()) return Usage(a + " needs a folder");
      (a == "--png" ? png : folder) = args[++i];
    } else if (a.starts_with("--") || scriptPath) {
      return Usage("unexpected argument \"" + a + "\"");
    } else {
      scriptPath = a;
    }
  }
  if (!scriptPath) return Usage("no script given");
  std::optional<std::string> text = quib::ReadWholeFile(*scriptPath);
  if (!text) {
    std::fprintf(stderr, "quibtool replay: cannot read %s\n", scriptPath->c_str());
    return 1;
  }
  Script script;
  try {
    script = ParseScript(*text);
  } catch (const ScriptError& error) {
    std::fprintf(stderr, "quibtool replay: %s: %s\n", scriptPath->c_str(), error.what());
    return 2;
  }
  ReplayOptions options;
  options.programFolder = FolderWithSeparator(
      folder ? std::filesystem::path(*folder) : std::filesystem::path(*scriptPath).parent_path());
  if (png) {
    std::error_code ec;
    std::filesystem::create_directories(*png, ec);
    options.pngFolder = *png;
  }
  ReplayOutcome outcome = RunReplay(script, options);
  for (const ReplayEvent& event : outcome.events) {
    std::puts((json ? JsonLine(event) : PlainLine(event)).c_str());
  }
  for (const std::string& note : outcome.notes) {
    std::fprintf(stderr, "quibtool replay: %s: %s\n", scriptPath->c_str(), note.c_str());
  }
  return outcome.status;
}

}  // namespace quibtool
