/*
 * Builds settings files whose size and matching commands the caller chooses. FullSettingsFile
 * writes the SYSTEM keys from the program's own table of keys, then one section per command.
 * HotKeyName and DistinctTrace derive each command's hot key and trace from its number alone, so
 * the same options give the same file.
 */
#include "support/settings_fixtures.h"

#include "settings/settings_schema.h"

namespace quib::test {
namespace {

// 60 key names; with two modifier sets they give 120 distinct hot keys.
std::string HotKeyName(int n) {
  // k picks the key: 0 to 25 are letters, 26 to 35 digits and 36 to 59 F1 to F24. For example, 62
  // gives k = 2 and so Ctrl+Shift+C. From 120 on the names repeat.
  int k = n % 60;
  std::string prefix = n < 60 ? "Ctrl+Alt+" : "Ctrl+Shift+";
  if (k < 26) return prefix + static_cast<char>('A' + k);
  if (k < 36) return prefix + static_cast<char>('0' + k - 26);
  return prefix + "F" + std::to_string(k - 35);
}

void Key(std::string& out, std::string_view key, const std::string& value) {
  out.append(key).append("=").append(value).append("\r\n");
}

}  // namespace

// n % 4 picks the first letter, and the base 3 digits of n / 4 pick the four steps after it, which
// makes 4 * 81 = 324 traces. For n = 5 the first letter is r and the steps are 2, 1, 1, 1, giving
// rRlrL.
std::string DistinctTrace(int n) {
  static constexpr char kLetters[] = {'l', 'r', 'L', 'R'};
  int previous = n % 4;
  std::string trace(1, kLetters[previous]);
  int rest = n / 4;
  for (int i = 0; i < 4; ++i) {
    int step = 1 + rest % 3;  // 1..3 letters on: never the same letter again
    rest /= 3;
    previous = (previous + step) % 4;
    trace += kLetters[previous];
  }
  return trace;
}

std::string FullSettingsFile(const FullFileOptions& options) {
  std::string out = "[SYSTEM]\r\n";
  // Every key at its default, the run region on the simulated 1024 x 768 screen.
  for (const SystemKey& key : SystemKeys) {
    // Text keys take their default text. A number that depends on the screen takes its width or
    // height, and the others their default number.
    std::string value = key.kind == KeyKind::Text                   ? std::string(key.defaultText)
                        : key.screenDefault == ScreenDefault::Width ? "1024"
                        : key.screenDefault == ScreenDefault::Height
                            ? "768"
                            : std::to_string(key.defaultInteger);
    Key(out, key.name, value);
  }

  // Used in both OPTION and WORKDIR, so it makes up 320 bytes of each command.
  const std::string padding(160, 'x');
  for (int n = 0; n < options.commands; ++n) {
    // The matching commands come last: with 100 commands and 3 matching they are 97, 98 and 99.
    bool matching = n >= options.commands - options.matchingCommands;
    out.append("\r\n[CMD").append(std::to_string(n)).append("]\r\n");
    Key(out, "DISCRIPTION", "Command " + std::to_string(n) + " of the measured table");
    Key(out, "CMDLINE", "C:\\Program Files\\Measured\\program" + std::to_string(n) + ".exe");
    Key(out, "DISPLAYPOS", std::to_string(n % 9));
    Key(out, "ACTCODE", matching ? options.matchingActCode : DistinctTrace(n));
    Key(out, "TASKTRAY", "OFF");
    Key(out, "HOTKEY", HotKeyName(n));
    Key(out, "CMDSHOW", "SW_SHOW");
    Key(out, "OPTION", "/option " + padding);
    Key(out, "WORKDIR", "C:\\Work\\" + padding);
    // Of the matching commands only the last accepts a start, so a search in order has to pass
    // over the others first.
    bool accepts = !matching || n == options.commands - 1;
    Key(out, "RUNPOS", accepts ? "111111111" : "000000000");
  }
  return out;
}

}  // namespace quib::test
