#include "support/random_settings.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "settings/settings_schema.h"

namespace quib::test {
namespace {

constexpr std::string_view kIntegers[] = {
    "0",         "1",    "2",           "-1",         "15",         "16",          "255",
    "256",       "257",  "-2147483647", "2147483647", "2147483648", "-2147483648", "$FF",
    "$FFFFFFFF", "0x10", "0X1F",        " 5",         "5 ",         "+3",          "x",
    "",          "3000", "5000",        "1e3",        "$",          "0x",          "$7FFFFFFF",
    "0x-1",      "- 1",  "3",           "00017",      "$10"};
constexpr std::string_view kTexts[] = {"5",  "0",  "-3", "0x5", "$A", "five", "",          " 7",
                                       "7 ", "ON", "on", "OFF", "On", "1",    "2147483648"};
constexpr std::string_view kHotKeys[] = {
    "Ctrl+Alt+A", "Ctrl+@",  "Ctrl+`", "Ctrl+:",     "Ctrl+;",         "Ctrl+^",       "Ctrl+=",
    "Shift+F5",   "^A",      "F5",     "Alt+Num 1",  "Ctrl+Alt+Space", "Ctrl+",        "x+y",
    "ctrl+alt+a", "Ctrl+\\", "Ctrl+]", "Ctrl+Alt+[", "Shift+Ctrl+Esc", "Ctrl+Alt+Del", "",
    "Ctrl+'",     "Ctrl+-",  "^+!Z",   "Alt+F4",     "Ctrl+Alt+Enter"};
constexpr std::string_view kDescriptions[] = {
    "", "Notepad", "\x83\x81\x83\x82\x92\xA0",  // a Japanese name in code page 932
    "a description much longer than forty bytes, to be cut", "\xB1\xB2\xB3"};

class Maker {
 public:
  explicit Maker(std::mt19937& rng) : rng_(rng) {}

  std::string File() {
    eol_ = Chance(3) ? "\n" : "\r\n";
    if (Chance(6)) Line("; a comment before the sections");
    if (Chance(12)) Line("MODE=1");  // before any section: read by nothing
    if (!Chance(6)) System();
    Commands();
    if (Chance(8)) System();  // a second [SYSTEM]: the first one's keys win
    if (Chance(10)) {
      Line("[OTHER]");
      Line("CMDLINE=x.exe");
    }
    if (Chance(15) && IsAscii()) return Utf16(out_);
    return out_;
  }

 private:
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  template <typename T, std::size_t N>
  std::string_view From(const T (&values)[N]) {
    return values[Pick(N)];
  }
  void Line(std::string_view text) {
    out_ += text;
    out_ += eol_;
  }
  std::string Name(std::string_view name) {
    std::string shown(name);
    if (Chance(8)) {
      for (char& c : shown) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return shown;
  }

  std::string Integer() {
    if (Chance(3)) return std::to_string(static_cast<int>(Pick(600)) - 300);
    return std::string(From(kIntegers));
  }

  void System() {
    Line("[" + Name("SYSTEM") + "]");
    for (const SystemKey& key : SystemKeys) {
      if (!Chance(3)) continue;
      std::string value = key.kind == KeyKind::Text ? std::string(From(kTexts)) : Integer();
      // Switches mostly at 0 and 1, so that the command table is mostly reachable.
      if (key.value == ValueKind::Switch && key.kind == KeyKind::Integer && !Chance(4)) {
        value = Chance(2) ? "1" : "0";
      }
      // A value that stops the load before the table only now and then, so that most files
      // reach their commands.
      if (key.rule.breach == Breach::StopsLoad && key.rule.stage == Stage::Read && !Chance(12)) {
        value = std::to_string(key.min + static_cast<int>(Pick(key.max - key.min + 2)));
      }
      Line(Name(key.name) + (Chance(10) ? " = " : "=") + value);
    }
    if (Chance(6)) Line("SELECTKY=1");
  }

  std::string Trace() {
    if (Chance(8)) return Chance(2) ? "NONE" : "";
    std::string trace;
    const std::size_t length = 1 + Pick(Chance(10) ? 12 : 4);
    for (std::size_t i = 0; i < length; ++i) trace += "lrLRx"[Pick(Chance(20) ? 5 : 4)];
    return trace;
  }

  void Commands() {
    const int sections = static_cast<int>(Pick(10));
    int n = 0;
    for (int i = 0; i < sections; ++i) {
      n += Chance(6) ? 2 : 1;  // now and then a gap
      Command(Chance(10) ? n - 2 : n - 1);
    }
  }

  void Command(int n) {
    if (n < 0) n = 0;
    Line("[" + Name("CMD" + std::to_string(n)) + "]");
    if (!Chance(3)) Line("DISCRIPTION=" + std::string(From(kDescriptions)));
    if (!Chance(4)) Line("CMDLINE=" + std::string(Chance(8) ? "" : "c:\\tools\\x.exe"));
    if (!Chance(3)) Line("ACTCODE=" + Trace());
    if (Chance(3)) Line("DISPLAYPOS=" + std::string(1, "0123456789a"[Pick(11)]));
    if (Chance(3)) Line(std::string("TASKTRAY=") + (Chance(4) ? "on" : "ON"));
    if (!Chance(3)) Line("HOTKEY=" + std::string(From(kHotKeys)));
    if (Chance(3)) Line("RUNPOS=" + std::string(Chance(2) ? "111111111" : "010"));
    if (Chance(10)) Line("DESCRIPTION=x");
  }

  bool IsAscii() const {
    for (char c : out_) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
  }
  static std::string Utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
      bytes += c;
      bytes += '\0';
    }
    return bytes;
  }

  std::mt19937& rng_;
  std::string out_;
  std::string eol_;
};

}  // namespace

std::string RandomSettingsFile(std::mt19937& rng) {
  return Maker(rng).File();
}

}  // namespace quib::test
