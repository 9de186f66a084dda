#include "support/settings_fixtures.h"

namespace quib::test {
namespace {

// 60 key names; with two modifier sets they give 120 distinct hot keys.
std::string HotKeyName(int n) {
  int k = n % 60;
  std::string prefix = n < 60 ? "Ctrl+Alt+" : "Ctrl+Shift+";
  if (k < 26) return prefix + static_cast<char>('A' + k);
  if (k < 36) return prefix + static_cast<char>('0' + k - 26);
  return prefix + "F" + std::to_string(k - 35);
}

void Key(std::string& out, const char* key, const std::string& value) {
  out.append(key).append("=").append(value).append("\r\n");
}

}  // namespace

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
  const char* integers[][2] = {
      {"MODE", "0"},      {"SELECTKEY", "1"}, {"WINSELECTKEY", "6"}, {"SENMIN", "10"},
      {"INTERVAL", "10"}, {"RUNX1", "0"},     {"RUNY1", "0"},        {"RUNX2", "1024"},
      {"RUNY2", "768"},   {"LINKFLG", "0"},   {"PRGERRMSG", "1"},    {"ACTERRMSG", "0"},
      {"RUNOPTION", "0"}, {"TRIGGER1", "1"},  {"TRIGGER2", "1"},     {"TRIGGER3", "0"},
      {"TRIGGER4", "0"},  {"TRIGGER5", "0"},  {"SYSTEMICON", "0"}};
  for (auto& [key, value] : integers) Key(out, key, value);
  Key(out, "NUTRAL", "5");
  Key(out, "RUN", "OFF");
  Key(out, "HOOL", "OFF");
  for (int r = 1; r <= 4; ++r) {
    for (const char* c : {"X1", "Y1", "X2", "Y2"}) {
      Key(out, ("HOOL" + std::to_string(r) + c).c_str(), "0");
    }
  }
  const char* services[] = {"1", "3", "2", "6", "5", "7", "4", "8"};
  for (int i = 0; i < 8; ++i) Key(out, ("WinService" + std::to_string(i + 1)).c_str(), services[i]);
  Key(out, "HINT", "ON");
  Key(out, "LINK", "");

  const std::string padding(160, 'x');
  for (int n = 0; n < options.commands; ++n) {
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
    bool accepts = !matching || n == options.commands - 1;
    Key(out, "RUNPOS", accepts ? "111111111" : "000000000");
  }
  return out;
}

}  // namespace quib::test
