// quibtool keys: the key events and character messages the keystroke sender produces for a
// sequence, with another program's window in the foreground.
#include <cstdio>
#include <optional>
#include <string>

#include "actions/key_sender.h"
#include "commands.h"
#include "platform/sim/sim_platform.h"
#include "text_io.h"

namespace quibtool {
namespace {

using quib::sim::KeyboardLayout;

// Prints each event as it happens, so a long repeat count streams instead of piling up.
class PrintingDesktop : public quib::sim::SimPlatform {
 public:
  PrintingDesktop(KeyboardLayout layout, bool json) : SimPlatform(""), json_(json) {
    SetLayout(layout);
    SetForeground(AddWindow(2, 2));
  }
  void KeybdEvent(std::uint8_t vk, bool up) override {
    if (json_) {
      std::printf("{\"event\":\"key\",\"vk\":%d,\"up\":%s}\n", vk, up ? "true" : "false");
    } else {
      std::printf("%s %d\n", up ? "up" : "down", vk);
    }
  }
  void PostCharacter(quib::WindowHandle, std::uint8_t lead, std::uint8_t trail,
                     std::intptr_t) override {
    for (const int byte : {lead, trail}) {
      if (json_) {
        std::printf("{\"event\":\"char\",\"byte\":%d}\n", byte);
      } else {
        std::printf("char %d\n", byte);
      }
    }
  }

 private:
  bool json_;
};

int Usage() {
  std::fprintf(stderr, "usage: %s\n", std::string(kKeysUsage).c_str());
  return 2;
}

}  // namespace

int KeysCommand(const Args& args) {
  bool json = false;
  KeyboardLayout layout = KeyboardLayout::Us;
  std::optional<std::string> sequence;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--json") {
      json = true;
    } else if (options && arg == "--layout") {
      if (++i == args.size()) return Usage();
      if (args[i] == "us") {
        layout = KeyboardLayout::Us;
      } else if (args[i] == "jp") {
        layout = KeyboardLayout::Jp;
      } else {
        return Usage();
      }
    } else if (options && arg.starts_with("--")) {
      return Usage();
    } else if (sequence) {
      return Usage();
    } else {
      sequence = arg;
    }
  }
  if (!sequence) return Usage();
  std::optional<std::string> text = Utf8ToCp932(*sequence);
  if (!text) {
    std::fputs("quibtool keys: the sequence has a character outside code page 932\n", stderr);
    return 1;
  }
  PrintingDesktop desktop(layout, json);
  quib::SendKeySequence(desktop, *text);
  return 0;
}

}  // namespace quibtool
