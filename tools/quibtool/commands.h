// The subcommands of quibtool. Each takes the arguments after its name and returns the exit
// status: 0 success, 1 a failure the command reports, 2 a usage error.
#pragma once

#include <string>
#include <vector>

namespace quibtool {

using Args = std::vector<std::string>;

int IniCommand(const Args& args);
int SettingsCommand(const Args& args);
int HotkeyCommand(const Args& args);
int TraceCommand(const Args& args);
int KeysCommand(const Args& args);
int ReplayCommand(const Args& args);
int CheckCommand(const Args& args);

}  // namespace quibtool
