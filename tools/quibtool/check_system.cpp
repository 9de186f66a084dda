// The [SYSTEM] keys, in the order the load reads them.
#include <cctype>

#include "check_rules.h"
#include "settings/integer_syntax.h"
#include "text_io.h"

namespace quibtool {
namespace {

constexpr std::string_view kSystem = "SYSTEM";

constexpr std::string_view kStopsTheLoad =
    "the load stops here with \"範囲ﾁｪｯｸｴﾗｰ\": later settings keep their defaults, no command "
    "loads, and at start-up the engine stays off";

// An integer key as the program reads it; a text that is not a number gives the default.
struct IntegerRead {
  bool present = false;
  std::int32_t value = 0;
};

IntegerRead ReadInteger(CheckContext& c, std::string_view key, std::int32_t defaultValue) {
  std::optional<std::string> text = c.Find(kSystem, key);
  if (!text) return {false, defaultValue};
  if (std::optional<std::int32_t> value = quib::ParseSettingInteger(*text)) return {true, *value};
  c.Add(Severity::Warning, "malformed-integer", std::string(kSystem), std::string(key),
        Quoted(*text) + " is not an integer, so the default " + std::to_string(defaultValue) +
            " is used");
  return {false, defaultValue};
}

// A range-checked byte: outside 0 to 255 the load stops, and nullopt is answered.
std::optional<std::uint8_t> CheckedByte(CheckContext& c, std::string_view key,
                                        std::int32_t defaultValue) {
  IntegerRead r = ReadInteger(c, key, defaultValue);
  if (r.value < 0 || r.value > 255) {
    c.Add(Severity::Error, "range-error", std::string(kSystem), std::string(key),
          std::to_string(r.value) + " is outside 0 to 255; " + std::string(kStopsTheLoad));
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(r.value);
}

// A byte switch keeps the low 8 bits of its integer, and is on only at exactly 1.
std::uint8_t SwitchByte(CheckContext& c, std::string_view key, std::int32_t defaultValue) {
  IntegerRead r = ReadInteger(c, key, defaultValue);
  auto stored = static_cast<std::uint8_t>(r.value & 0xFF);
  std::string state = stored == 1 ? "on" : "off";
  if (r.value < 0 || r.value > 255) {
    c.Add(Severity::Warning, "range-error", std::string(kSystem), std::string(key),
          std::to_string(r.value) + " is stored as its low 8 bits, " + std::to_string(stored) +
              ", which counts as " + state);
  } else if (stored > 1) {
    c.Add(Severity::Warning, "switch-value", std::string(kSystem), std::string(key),
          std::to_string(stored) + " counts as off: a switch is on only at 1");
  }
  return stored;
}

std::int32_t ChordCode(CheckContext& c, std::string_view key, std::int32_t defaultValue) {
  IntegerRead r = ReadInteger(c, key, defaultValue);
  if (r.value >= 0 && r.value <= 15) return r.value;
  c.Add(Severity::Warning, "chord-out-of-range", std::string(kSystem), std::string(key),
        std::to_string(r.value) +
            " is not a chord code 0 to 15, so the chord keeps the code it had: at start-up 0, "
            "Shift alone");
  return 0;
}

// An "ON" switch written in other case is off.
void TextSwitch(CheckContext& c, std::string_view key) {
  std::optional<std::string> text = c.Find(kSystem, key);
  if (!text || *text == "ON" || text->size() != 2) return;
  if (std::toupper(static_cast<unsigned char>((*text)[0])) == 'O' &&
      std::toupper(static_cast<unsigned char>((*text)[1])) == 'N') {
    c.Add(Severity::Warning, "switch-case", std::string(kSystem), std::string(key),
          Quoted(*text) + " counts as off: only \"ON\", in capitals, switches it on");
  }
}

void Nutral(CheckContext& c) {
  std::optional<std::string> text = c.Find(kSystem, "NUTRAL");
  if (!text) return;
  std::optional<std::int32_t> value = quib::ParseStrictInteger(*text);
  if (!value) {
    c.Add(Severity::Error, "not-integer", std::string(kSystem), "NUTRAL",
          Quoted(*text) +
              " is not a whole number (the 0x form is not accepted here): the load ends with \"" +
              Cp932ToUtf8(*text) +
              "' は整数ではありません\" after the commands are loaded, and at start-up the "
              "engine stays off");
  } else if (*value < 1) {
    c.Add(Severity::Warning, "nutral-below-one", std::string(kSystem), "NUTRAL",
          std::to_string(*value) +
              " is below 1: the neutral square is divided as if NUTRAL were 1, so it is empty "
              "and every sample off the centre lines counts");
  }
}

}  // namespace

SystemView CheckSystemSection(CheckContext& c) {
  SystemView view;
  view.MODE = CheckedByte(c, "MODE", 0).value_or(0);
  std::int32_t select = ChordCode(c, "SELECTKEY", 1);
  std::int32_t service = ChordCode(c, "WINSELECTKEY", 6);
  Nutral(c);
  ReadInteger(c, "SENMIN", 10);
  IntegerRead interval = ReadInteger(c, "INTERVAL", 10);
  view.INTERVAL = interval.value;
  if (interval.value < 0) {
    c.Add(Severity::Error, "range-error", std::string(kSystem), "INTERVAL",
          std::to_string(interval.value) +
              " is negative: the load ends with \"範囲ﾁｪｯｸｴﾗｰ\" after the commands are "
              "loaded, and at start-up the engine stays off");
  } else if (interval.value == 0) {
    c.Add(Severity::Warning, "interval-zero", std::string(kSystem), "INTERVAL",
          "0 stops the polling tick: no gesture, hot key or screen position works");
  }
  TextSwitch(c, "RUN");
  for (std::string_view key : {"RUNX1", "RUNY1", "RUNX2", "RUNY2"}) ReadInteger(c, key, 0);
  TextSwitch(c, "HOOL");
  for (int region = 1; region <= 4; ++region) {
    for (std::string_view corner : {"X1", "Y1", "X2", "Y2"}) {
      ReadInteger(c, "HOOL" + std::to_string(region) + std::string(corner), 0);
    }
  }
  SwitchByte(c, "LINKFLG", 0);
  SwitchByte(c, "PRGERRMSG", 1);
  SwitchByte(c, "ACTERRMSG", 0);
  SwitchByte(c, "RUNOPTION", 0);
  static constexpr std::int32_t kTriggerDefaults[5] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    view.TRIGGER[i] = SwitchByte(c, "TRIGGER" + std::to_string(i + 1), kTriggerDefaults[i]);
  }
  static constexpr std::int32_t kServiceDefaults[8] = {1, 3, 2, 6, 5, 7, 4, 8};
  for (int i = 0; i < 8; ++i) {
    std::string key = "WinService" + std::to_string(i + 1);
    std::optional<std::uint8_t> number = CheckedByte(c, key, kServiceDefaults[i]);
    if (number && (*number == 0 || *number > 17)) {
      c.Add(Severity::Warning, "service-unknown", std::string(kSystem), key,
            std::to_string(*number) + " is no window service (1 to 17): its stroke does nothing");
    }
  }
  CheckedByte(c, "SYSTEMICON", 0);
  TextSwitch(c, "HINT");
  if (select == service && view.TRIGGER[0] == 1 && view.TRIGGER[3] == 1) {
    c.Add(Severity::Warning, "same-chords", std::string(kSystem), "WINSELECTKEY",
          "SELECTKEY and WINSELECTKEY name the same chord, " + std::to_string(select) +
              ": with TRIGGER4 on, every gesture counts as a service gesture and no command "
              "starts by gesture");
  }
  return view;
}

}  // namespace quibtool
