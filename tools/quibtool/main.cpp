// quibtool: runs the program's core on the simulated desktop from the command line.
#include <cstdio>
#include <string_view>

#include "commands.h"

namespace {

struct Subcommand {
  std::string_view name;
  int (*run)(const quibtool::Args&);
  std::string_view usage;
};

constexpr Subcommand kSubcommands[] = {
    {"ini", quibtool::IniCommand,
     "ini get FILE SECTION KEY [DEFAULT] | ini int FILE SECTION KEY DEFAULT | "
     "ini set FILE SECTION KEY VALUE"},
    {"settings", quibtool::SettingsCommand, "settings [--json] [--screen WxH] FILE [RELOADFILE]"},
    {"hotkey", quibtool::HotkeyCommand, "hotkey [--json] TEXT"},
    {"trace", quibtool::TraceCommand, "trace [--nutral N] [--json] X,Y [X,Y ...]"},
    {"keys", quibtool::KeysCommand, "keys [--json] [--layout us|jp] SEQUENCE"},
    {"replay", quibtool::ReplayCommand, "replay [--json] [--png DIR] [--folder DIR] SCRIPT"},
    {"check", quibtool::CheckCommand, "check [--json] [FILE]"},
};

int usage() {
  std::fputs("usage: quibtool COMMAND ...\n", stderr);
  for (const Subcommand& s : kSubcommands) std::fprintf(stderr, "  quibtool %s\n", s.usage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string_view name = argv[1];
  for (const Subcommand& s : kSubcommands) {
    if (s.name == name) return s.run(quibtool::Args(argv + 2, argv + argc));
  }
  return usage();
}
