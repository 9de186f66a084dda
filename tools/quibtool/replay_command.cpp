// quibtool replay: the whole program on the simulated desktop, driven by a script.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "commands.h"
#include "input_file.h"
#include "replay_runner.h"
#include "scratch_folder.h"

namespace quibtool {
namespace {

// A script is a text of commands; one past this is surely not one.
constexpr std::uintmax_t kScriptLimit = 64u << 20;

// Returns 2 so that a caller can write "return Usage(...)". A script that does not parse gives the
// same status, while 3 stands for a file or folder that could not be read, copied or made.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "quibtool replay: %s\nusage: %s\n", problem.c_str(),
               std::string(kReplayUsage).c_str());
  return 2;
}

// Absolute, so that the companions' paths the program builds from it read unambiguously.
std::string FolderWithSeparator(const std::filesystem::path& folder) {
  // A script named without a folder, such as "a.txt", has an empty parent path, which becomes "."
  // and so the current folder. The ending '/' is needed because ReplayCommand appends "Quib.Ini"
  // directly to the result.
  std::string text =
      std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first in the test so that the file is closed even after a short write. Its own
  // failure counts too, since buffered bytes may be written only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int ReplayCommand(const Args& args) {
  bool json = false, inPlace = false, quietPictures = false;
  std::optional<std::string> png, folder, scriptPath;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      json = true;
    } else if (a == "--in-place") {
      inPlace = true;
    } else if (a == "--quiet-pictures") {
      quietPictures = true;
    } else if (a == "--png" || a == "--folder") {
      // The next argument is taken as the folder whatever it looks like: "--png --json" names a
      // folder "--json". When an option is repeated, the last folder wins.
      if (i + 1 == args.size()) return Usage(a + " needs a folder");
      (a == "--png" ? png : folder) = args[++i];
    } else if (a.starts_with("--") || scriptPath) {
      // A second path ends up here as well, since one run plays one script.
      return Usage("unexpected argument \"" + a + "\"");
    } else {
      scriptPath = a;
    }
  }
  if (!scriptPath) return Usage("no script given");
  InputFile text = ReadInputFile(*scriptPath, kScriptLimit);
  if (!text.bytes) {
    std::fprintf(stderr, "quibtool replay: cannot read %s: %s\n", scriptPath->c_str(),
                 text.reason.c_str());
    return 3;
  }
  Script script;
  try {
    script = ParseScript(*text.bytes);
  } catch (const ScriptError& error) {
    std::fprintf(stderr, "quibtool replay: %s: %s\n", scriptPath->c_str(), error.what());
    return 2;
  }
  text.bytes.reset();  // the steps are all that is needed now

  ReplayOptions options;
  options.programFolder = FolderWithSeparator(
      folder ? std::filesystem::path(*folder) : std::filesystem::path(*scriptPath).parent_path());
  const std::string original = options.programFolder + "Quib.Ini";
  // The program writes LINK, and the script may write too: a user's own file is changed only
  // when asked.
  InputFile settings = ReadInputFile(original, kSettingsLimit);
  // A missing file is no error, even with --in-place. One that exists but cannot be read stops
  // only an --in-place run; otherwise the replay goes on without a copy.
  if (settings.missing) {
    std::fprintf(stderr, "quibtool replay: no settings file %s: the program runs on defaults\n",
                 original.c_str());
  } else if (!settings.bytes && inPlace) {
    std::fprintf(stderr, "quibtool replay: cannot read %s: %s\n", original.c_str(),
                 settings.reason.c_str());
    return 3;
  } else if (!settings.bytes) {
    std::fprintf(stderr, "quibtool replay: cannot read %s: %s: the program runs on defaults\n",
                 original.c_str(), settings.reason.c_str());
  }
  // Declared at function level so that the object outlasts RunReplay, which works on a settings
  // file inside its folder.
  ScratchFolder scratch;
  if (inPlace) {
    options.settingsPath = original;
    std::fprintf(stderr, "quibtool replay: settings file %s, changed in place\n", original.c_str());
  } else {
    if (!scratch.ok()) {
      std::fputs("quibtool replay: cannot make a folder for the copy of the settings file\n",
                 stderr);
      return 3;
    }
    options.settingsPath = scratch.path() + "Quib.Ini";
    if (settings.bytes) {
      if (!WriteFile(options.settingsPath, *settings.bytes)) {
        std::fprintf(stderr, "quibtool replay: cannot copy %s to %s\n", original.c_str(),
                     options.settingsPath.c_str());
        return 3;
      }
      std::fprintf(stderr, "quibtool replay: settings file %s, on a copy (--in-place changes it)\n",
                   original.c_str());
    }
  }
  settings.bytes.reset();  // the program reads its copy itself
  if (png) {
    // The error code keeps create_directories from throwing. If the folder cannot be made, the run
    // still starts, and each picture that fails to save gives a note and status 1.
    std::error_code ec;
    std::filesystem::create_directories(*png, ec);
    options.pngFolder = *png;
  }

  ReplayOutput output;
  // Events go to stdout, one to a line, and notes to stderr, so the JSON lines can be piped on
  // without notes among them.
  output.event = [&](const ReplayEvent& event) {
    if (quietPictures && IsPictureEvent(event)) return;
    std::puts((json ? JsonLine(event) : PlainLine(event)).c_str());
  };
  output.note = [&](const std::string& note) {
    std::fprintf(stderr, "quibtool replay: %s: %s\n", scriptPath->c_str(), note.c_str());
  };
  // Empty but set: RunReplay calls picture after each saved file without testing it, and calling
  // an unset std::function throws.
  output.picture = [](const std::string&) {};
  return RunReplay(script, options, output);
}

}  // namespace quibtool
