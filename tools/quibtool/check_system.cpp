// The [SYSTEM] keys, in the order the load reads them, each by its rule in the schema.
#include <cctype>
#include <map>
#include <utility>

#include "check_rules.h"
#include "engine/trigger_chord.h"
#include "quib/texts.h"
#include "settings/integer_syntax.h"
#include "settings/settings_file.h"
#include "settings/settings_schema.h"
#include "text_io.h"

namespace quibtool {
namespace {

constexpr std::string_view kSystem = "SYSTEM";

// Above this the polling tick is too slow to follow a hand: a few seconds.
constexpr std::int32_t kLongInterval = 3000;

constexpr std::string_view kStopsTheLoad =
    "the load stops here with \"範囲ﾁｪｯｸｴﾗｰ\": later settings keep their defaults, no command "
    "loads, and at start-up the engine stays off";

// An integer key as the program reads it; a text that is not a number gives the default.
struct IntegerRead {
  bool present = false;
  std::int32_t value = 0;
};

// Blanks, a sign and decimal digits: a number, if perhaps one the reader cannot hold.
bool LooksDecimal(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '-' || text[i] == '+') ++i;
  return i < text.size() && text.find_first_not_of("0123456789", i) == std::string_view::npos;
}

IntegerRead ReadInteger(CheckContext& c, std::string_view key, std::int32_t defaultValue) {
  std::optional<std::string> text = c.Find(kSystem, key);
  if (!text) return {false, defaultValue};
  if (std::optional<std::int32_t> value = quib::ParseSettingInteger(*text)) return {true, *value};
  const std::string fallback = ", so the default " + std::to_string(defaultValue) + " is used";
  if (LooksDecimal(*text)) {
    c.Add(Severity::Warning, "integer-out-of-range", std::string(kSystem), std::string(key),
          Quoted(ShownName(*text)) +
              " is outside the integers the program reads, -2147483647 to 2147483647" + fallback);
  } else {
    c.Add(Severity::Warning, "malformed-integer", std::string(kSystem), std::string(key),
          Quoted(ShownName(*text)) + " is not an integer" + fallback);
  }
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
          Quoted(ShownName(*text)) +
              " is not a whole number (the 0x form is not accepted here): the load ends with " +
              Quoted(ShownName(quib::FormatText(quib::text::NotAnInteger, *text))) +
              " after the commands are loaded, and at start-up the engine stays off");
  } else if (*value == 0) {
    c.Add(Severity::Warning, "nutral-below-one", std::string(kSystem), "NUTRAL",
          "0 is read as 1: the neutral square is empty and every sample off the centre lines "
          "counts");
  } else if (*value < 0) {
    // The engine replaces only 0: a negative divisor puts the square's edges outside the box.
    c.Add(Severity::Warning, "nutral-negative", std::string(kSystem), "NUTRAL",
          std::to_string(*value) +
              " is negative: the neutral square then covers the whole gesture, so every trace "
              "is empty and no gesture starts a command or a window service");
  }
}

std::int32_t Interval(CheckContext& c, const quib::SystemKey& key) {
  IntegerRead interval = ReadInteger(c, key.name, key.defaultInteger);
  if (interval.value < 0) {
    c.Add(Severity::Error, "range-error", std::string(kSystem), std::string(key.name),
          std::to_string(interval.value) +
              " is negative: the load ends with \"範囲ﾁｪｯｸｴﾗｰ\" after the commands are "
              "loaded, and at start-up the engine stays off");
  } else if (interval.value == 0) {
    c.Add(Severity::Warning, "interval-zero", std::string(kSystem), std::string(key.name),
          "0 stops the polling tick: no gesture, hot key or screen position works");
  } else if (interval.value > kLongInterval) {
    c.Add(Severity::Warning, "interval-long", std::string(kSystem), std::string(key.name),
          std::to_string(interval.value) +
              " ms between polling ticks: a gesture takes one "
              "sample per tick, so keys and strokes must be held "
              "for many seconds, and a hot key may be missed");
  }
  return interval.value;
}

// A chord that holds the right button draws its gestures with it, and with TRIGGER3 on the same
// press at a corner or edge also starts that position's command.
void RightButtonChord(CheckContext& c, std::string_view key, std::int32_t code, bool used) {
  quib::TriggerChord chord;
  quib::DecodeTriggerChord(code, chord);
  if (!used || (chord.held[0] != quib::vk::RButton && chord.held[1] != quib::vk::RButton)) return;
  c.Add(Severity::Warning, "chord-right-button", std::string(kSystem), std::string(key),
        std::to_string(code) + " (" + std::string(quib::ChordChoices[code].meaning) +
            ") holds the right button, and TRIGGER3 is 1: a gesture begun at a screen corner "
            "or edge also starts that position's command; both fire");
}

// With RUN on, a gesture must start inside the region; an inverted one holds no point.
void RunRegion(CheckContext& c, const std::map<std::string_view, std::int32_t>& region) {
  for (auto [low, high] : {std::pair{"RUNX1", "RUNX2"}, std::pair{"RUNY1", "RUNY2"}}) {
    auto a = region.find(low), b = region.find(high);
    if (a == region.end() || b == region.end() || a->second <= b->second) continue;
    c.Add(Severity::Warning, "run-region-empty", std::string(kSystem), high,
          std::string(low) + " " + std::to_string(a->second) + " is greater than " + high + " " +
              std::to_string(b->second) +
              ": with RUN \"ON\" the run region is empty, so no gesture is armed");
  }
}

}  // namespace

SystemView CheckSystemSection(CheckContext& c) {
  SystemView view;
  std::map<std::string_view, std::int32_t> region;  // the run region's keys that are written
  for (const quib::SystemKey& key : quib::SystemKeys) {
    switch (key.rule) {
      case quib::RangeRule::CheckedByte: {
        std::optional<std::uint8_t> number = CheckedByte(c, key.name, key.defaultInteger);
        if (!number && view.loadStopsAt.empty()) view.loadStopsAt = key.name;
        if (key.name == "MODE") view.MODE = number.value_or(0);
        if (number && key.choices.data() == quib::ServiceChoices &&
            (*number < key.min || *number > key.max)) {
          c.Add(
              Severity::Warning, "service-unknown", std::string(kSystem), std::string(key.name),
              std::to_string(*number) + " is no window service (1 to 17): its stroke does nothing");
        }
        break;
      }
      case quib::RangeRule::ChordCode:
        (key.name == "SELECTKEY" ? view.SELECTKEY : view.WINSELECTKEY) =
            ChordCode(c, key.name, key.defaultInteger);
        break;
      case quib::RangeRule::WholeNumber:
        Nutral(c);
        break;
      case quib::RangeRule::NonNegative:
        view.INTERVAL = Interval(c, key);
        break;
      case quib::RangeRule::LowByte: {
        std::uint8_t stored = SwitchByte(c, key.name, key.defaultInteger);
        if (key.name.starts_with("TRIGGER")) view.TRIGGER[key.name.back() - '1'] = stored;
        break;
      }
      case quib::RangeRule::None:
        if (key.value == quib::ValueKind::Switch) {
          TextSwitch(c, key.name);
        } else if (key.kind == quib::KeyKind::Integer) {
          IntegerRead r = ReadInteger(c, key.name, key.defaultInteger);
          if (r.present) region[key.name] = r.value;
        }
        break;
    }
  }
  const std::int32_t select = view.SELECTKEY, service = view.WINSELECTKEY;
  if (select == service && view.TRIGGER[0] == 1 && view.TRIGGER[3] == 1) {
    c.Add(Severity::Warning, "same-chords", std::string(kSystem), "WINSELECTKEY",
          "SELECTKEY and WINSELECTKEY name the same chord, " + std::to_string(select) +
              ": with TRIGGER4 on, every gesture counts as a service gesture and no command "
              "starts by gesture");
  }
  if (view.TRIGGER[2] == 1) {
    RightButtonChord(c, "SELECTKEY", select, view.TRIGGER[0] == 1);
    RightButtonChord(c, "WINSELECTKEY", service, view.TRIGGER[3] == 1);
  }
  if (c.Text(kSystem, "RUN", "OFF") == "ON") RunRegion(c, region);
  return view;
}

}  // namespace quibtool
