#include <cstdio>
#include <new>
#include <stdexcept>

#include "commands.h"

namespace quibtool {
namespace {

struct Subcommand {
  std::string_view name;
  int (*run)(const Args&);
  std::string_view usage;
};

constexpr Subcommand kSubcommands[] = {
    {"ini", IniCommand, kIniUsage},          {"settings", SettingsCommand, kSettingsUsage},
    {"hotkey", HotkeyCommand, kHotkeyUsage}, {"trace", TraceCommand, kTraceUsage},
    {"keys", KeysCommand, kKeysUsage},       {"replay", ReplayCommand, kReplayUsage},
    {"check", CheckCommand, kCheckUsage},
};

void PrintUsage(std::FILE* to) {
  std::fputs("usage: quibtool COMMAND ...\n", to);
  for (const Subcommand& s : kSubcommands) {
    std::fprintf(to, "  %.*s\n", static_cast<int>(s.usage.size()), s.usage.data());
  }
  std::fputs("quibtool COMMAND --help shows one command's usage.\n", to);
}

// Asked for by -h or --help anywhere before a "--" that ends the options.
bool WantsHelp(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "-h" || a == "--help") return true;
  }
  return false;
}

int Dispatch(const Args& args) {
  if (args.empty()) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string& name = args[0];
  if (name == "-h" || name == "--help" || name == "help") {
    PrintUsage(stdout);
    return 0;
  }
  const Args rest(args.begin() + 1, args.end());
  for (const Subcommand& s : kSubcommands) {
    if (s.name != name) continue;
    if (WantsHelp(rest)) {
      std::printf("usage: %.*s\n", static_cast<int>(s.usage.size()), s.usage.data());
      return 0;
    }
    return s.run(rest);
  }
  std::fprintf(stderr, "quibtool: unknown command \"%s\"\n", name.c_str());
  PrintUsage(stderr);
  return 2;
}

}  // namespace

// Memory runs out only on absurd input (a screen of 16384 x 16384 under a limit): that gets a
// message and the usage status, never an abort.
int RunQuibtool(const Args& args) {
  try {
    return Dispatch(args);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fputs("quibtool: out of memory\n", stderr);
    return 2;
  } catch (const std::length_error&) {
    std::fflush(stdout);
    std::fputs("quibtool: out of memory\n", stderr);
    return 2;
  }
}

}  // namespace quibtool
