// The subcommands of quibtool. Each takes the arguments after its name and returns the exit
// status: 0 clean, 1 errors found (or a failure the command reports), 2 a usage error, 3 a file
// that cannot be read (the reason is printed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quibtool {

using Args = std::vector<std::string>;

// What -h and --help print, and what follows a usage error.
inline constexpr std::string_view kIniUsage =
    "quibtool ini get FILE SECTION KEY [DEFAULT] | ini int FILE SECTION KEY DEFAULT | "
    "ini set FILE SECTION KEY VALUE";
inline constexpr std::string_view kSettingsUsage =
    "quibtool settings [--json] [--screen WxH] FILE [RELOADFILE]";
inline constexpr std::string_view kHotkeyUsage = "quibtool hotkey [--json] TEXT";
inline constexpr std::string_view kTraceUsage =
    "quibtool trace [--nutral N] [--json] X,Y [X,Y ...]";
inline constexpr std::string_view kKeysUsage =
    "quibtool keys [--json] [--layout us|jp] [--] SEQUENCE";
inline constexpr std::string_view kReplayUsage =
    "quibtool replay [--json] [--quiet-pictures] [--png DIR] [--folder DIR] [--in-place] SCRIPT";
inline constexpr std::string_view kCheckUsage = "quibtool check [--json] [--layout us|jp] [FILE]";

int IniCommand(const Args& args);
int SettingsCommand(const Args& args);
int HotkeyCommand(const Args& args);
int TraceCommand(const Args& args);
int KeysCommand(const Args& args);
int ReplayCommand(const Args& args);
int CheckCommand(const Args& args);

// The whole command line after the program's name; what main runs.
int RunQuibtool(const Args& args);

}  // namespace quibtool
