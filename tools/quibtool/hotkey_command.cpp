// quibtool hotkey: the conversion of one HOTKEY text on the simulated US layout.
#include <cstdio>

#include "commands.h"
#include "platform/sim/sim_platform.h"
#include "text_io.h"

namespace quibtool {

int HotkeyCommand(const Args& args) {
  bool json = !args.empty() && args[0] == "--json";
  std::optional<std::string> text;
  if (args.size() == (json ? 2u : 1u)) text = Utf8ToCp932(args.back());
  if (!text) {
    std::fprintf(stderr, "usage: %s\n", std::string(kHotkeyUsage).c_str());
    return 2;
  }
  quib::sim::SimPlatform sim("./");
  const quib::ShortCut shortCut = sim.TextToShortCut(*text);
  std::vector<const char*> modifiers;
  if (shortCut.shift) modifiers.push_back("shift");
  if (shortCut.ctrl) modifiers.push_back("ctrl");
  if (shortCut.alt) modifiers.push_back("alt");
  std::string line;
  if (json) {
    line = "{\"code\":" + std::to_string(shortCut.code) + ",\"modifiers\":[";
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
      line += (i ? ",\"" : "\"") + std::string(modifiers[i]) + "\"";
    }
    line += "]}";
  } else {
    line = std::to_string(shortCut.code) + " ";
    for (std::size_t i = 0; i < modifiers.size(); ++i)
      line += (i ? "+" : "") + std::string(modifiers[i]);
    if (modifiers.empty()) line += "none";
  }
  std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace quibtool
