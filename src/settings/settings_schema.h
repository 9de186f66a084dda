// The keys of Quib.Ini: each row holds every fact of its key, for the load, the check, the
// settings program, quibtool and the guide alike: its kind, default, the values it accepts, its
// rule in the load, the field that keeps it, its Japanese label, its place on the options page.
// A new [SYSTEM] key is its row below, its field in quib/settings_state.h, its label in
// settings/texts.def and its row in docs/settings.md (checked by a test); a new command key is
// its row in CommandKeys, its label in settings/texts.def and its row in docs/settings.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "quib/settings_state.h"
#include "quib/texts.h"
#include "settings/texts.h"

namespace quib {

// A value is read into a 1024-byte buffer, so the program sees at most its first 1023 bytes.
inline constexpr std::size_t TextValueBytes = 1023;

// The read operation of a key.
enum class KeyKind { Integer, Text };

// Where the value is kept after the load.
enum class StoreWidth {
  Byte,   // unsigned 8-bit
  Int32,  // signed 32-bit
  Text,   // the text as read
  None,   // not kept: HINT acts at once, LINK is never read
};

inline constexpr std::int32_t IntegerMax = 2147483647;  // the symmetric range of the syntax

// How the load turns a key's text into its value.
enum class Syntax {
  Setting,  // the settings integer syntax; a malformed or missing text reads as the default
  Strict,   // a text converted after the command table: sign and digits, or "$" and hex
  Text,     // a text kept as read
};

// What the load does with a value outside the rule's range.
enum class Breach {
  None,          // every value is kept
  StopsLoad,     // the load stops with "範囲ﾁｪｯｸｴﾗｰ"
  KeepsLowBits,  // the low 8 bits are kept
  Ignored,       // what the value sets keeps the value it had: at start-up 0
};

// When the load applies the rule: as it reads the key, or once the command table is loaded.
enum class Stage { Read, AfterCommands };

// A key's rule in the load. settings/system_rules.h applies it for the load and the check
// alike; a rule that it cannot apply fails to compile there.
struct LoadRule {
  Syntax syntax = Syntax::Setting;
  Breach breach = Breach::None;
  std::int32_t low = -IntegerMax, high = IntegerMax;
  Stage stage = Stage::Read;
  bool keptOnReload = false;  // a reload after commands were found keeps the start-up value
};

// What the value means to a person editing it.
enum class ValueKind {
  Switch,        // on at exactly 1 for an integer, exactly "ON" for a text; off is 0 or "OFF"
  SwitchAtZero,  // an integer on at exactly 0 and off at any other value; off is written 1
  Choice,        // one of the key's choices
  Number,        // a whole number from min to max
  ProgramNames,  // executable file names separated by ";", compared without regard to case
  Written,       // written by the program, never read
};

constexpr bool IsSwitch(ValueKind value) {
  return value == ValueKind::Switch || value == ValueKind::SwitchAtZero;
}

// Where the load keeps a key's value: one accessor of the width the value is kept at, or none
// for a key that is not kept.
// The width is kept beside the accessor, as GCC's UndefinedBehaviorSanitizer makes a function
// pointer's test against null no constant expression.
struct Field {
  std::uint8_t* (*byte)(SystemSettings&) = nullptr;
  std::int32_t* (*integer)(SystemSettings&) = nullptr;
  std::string* (*text)(SystemSettings&) = nullptr;
  StoreWidth kept = StoreWidth::None;

  constexpr StoreWidth width() const { return kept; }
};

// The group of the settings program's options page that shows a key, and its place there;
// None for a key the page shows no control of (LINK, and the regions' coordinates, which are
// drawn on the picture of the screen).
enum class KeyGroup { None, Starts, Gestures, Services, Messages, Regions, Quiet };

struct OptionPlace {
  KeyGroup group = KeyGroup::None;
  int order = 0;  // from the top of the group
};

// Integer keys whose default is the screen's size at the moment of the load.
enum class ScreenDefault { None, Width, Height };

struct Choice {
  std::int32_t value;
  std::string_view meaning;
  std::string_view label;  // Japanese, code page 932
};

struct SystemKey {
  std::string_view name;
  KeyKind kind;
  std::int32_t defaultInteger;   // integer keys; with a screen default, the value without a screen
  std::string_view defaultText;  // text keys
  ScreenDefault screenDefault;
  Field field;
  StoreWidth width;  // the field's
  LoadRule rule;
  ValueKind value;
  std::int32_t min, max;            // the values that mean something: what an editor offers
  std::span<const Choice> choices;  // ValueKind::Choice
  std::string_view meaning;         // English: the guide and quibtool
  std::string_view label;           // Japanese, code page 932: the settings program
  OptionPlace place;
};

// The keys of a command section, by name, in the order of CommandKeys below.
enum class CommandField {
  DISCRIPTION,
  CMDLINE,
  DISPLAYPOS,
  ACTCODE,
  TASKTRAY,
  HOTKEY,
  CMDSHOW,
  OPTION,
  WORKDIR,
  RUNPOS,
  PALETTE,
  PROGRAMS,
  SENDKEYS,
};

struct CommandKey {
  CommandField field;
  std::string_view name;
  std::string_view defaultText;
  std::size_t byteLimit;     // the program keeps the first byteLimit bytes
  std::string_view meaning;  // English: the guide and the check
  // Japanese, code page 932: the command page's label, with its access key, and the note it
  // shows under the field ("" for none).
  std::string_view label;
  std::string_view note = {};
};

inline constexpr Choice ModeChoices[] = {
    {mode::AtOnce, "start the command at once", key_text::Mode_0},
    {mode::Ask, "ask before starting the command", key_text::Mode_1},
    {mode::ShowTrace, "start it and show the trace display", key_text::Mode_2},
    {mode::ToPalette, "hand the trace to the palette program instead", key_text::Mode_3},
};

inline constexpr Choice ChordChoices[] = {
    {0, "Shift", key_text::Chord_0},
    {1, "Shift+Ctrl", key_text::Chord_1},
    {2, "Shift+Alt", key_text::Chord_2},
    {3, "Shift+left button", key_text::Chord_3},
    {4, "Shift+right button", key_text::Chord_4},
    {5, "Ctrl", key_text::Chord_5},
    {6, "Ctrl+Alt", key_text::Chord_6},
    {7, "Ctrl+left button", key_text::Chord_7},
    {8, "Ctrl+right button", key_text::Chord_8},
    {9, "Alt", key_text::Chord_9},
    {10, "Alt+left button", key_text::Chord_10},
    {11, "Alt+right button", key_text::Chord_11},
    {12, "left button", key_text::Chord_12},
    {13, "left+right buttons", key_text::Chord_13},
    {14, "right button", key_text::Chord_14},
    {15, "middle button", key_text::Chord_15},
};

inline constexpr Choice MonitorChoices[] = {
    {0, "the primary screen's corners and edges", key_text::Monitor_0},
    {1, "the corners and edges of the monitor under the pointer, where the pointer stops",
     key_text::Monitor_1},
};

inline constexpr Choice ServiceChoices[] = {
    {1, "window menu (Alt+Space)", key_text::Service_1},
    {2, "close the window (Alt+F4)", key_text::Service_2},
    {3, "maximise or restore", key_text::Service_3},
    {4, "minimise or restore", key_text::Service_4},
    {5, "show the information panel", key_text::Service_5},
    {6, "open the settings program", key_text::Service_6},
    {7, "start menu (Ctrl+Esc)", key_text::Service_7},
    {8, "start menu, then Alt+F4", key_text::Service_8},
    {9, "palette program, M", key_text::Service_9},
    {10, "palette program, 1", key_text::Service_10},
    {11, "palette program, 2", key_text::Service_11},
    {12, "palette program, 3", key_text::Service_12},
    {13, "palette program, 4", key_text::Service_13},
    {14, "palette program, 5", key_text::Service_14},
    {15, "palette program, 6", key_text::Service_15},
    {16, "palette program, 7", key_text::Service_16},
    {17, "palette program, 8", key_text::Service_17},
};

namespace schema_detail {

using S = SystemSettings;

// The fields of SystemSettings as accessors.
template <auto Member>
auto* At(S& s) {
  return &(s.*Member);
}
template <int Region, std::int32_t HoolRegion::*Corner>
std::int32_t* HoolAt(S& s) {
  return &(s.HOOL_[Region].*Corner);
}
template <int Stroke>
std::uint8_t* ServiceAt(S& s) {
  return &s.WinService[Stroke];
}

template <auto Member>
constexpr Field KeptIn() {
  using T = std::remove_reference_t<decltype(std::declval<S&>().*Member)>;
  Field field;
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    field.byte = &At<Member>;
    field.kept = StoreWidth::Byte;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    field.integer = &At<Member>;
    field.kept = StoreWidth::Int32;
  } else {
    static_assert(std::is_same_v<T, std::string>, "a [SYSTEM] field is a byte, int32 or text");
    field.text = &At<Member>;
    field.kept = StoreWidth::Text;
  }
  return field;
}
template <auto Member>
inline constexpr Field Kept = KeptIn<Member>();
template <int Region, std::int32_t HoolRegion::*Corner>
inline constexpr Field HoolCorner = {.integer = &HoolAt<Region, Corner>, .kept = StoreWidth::Int32};
template <int Stroke>
inline constexpr Field ServiceOf = {.byte = &ServiceAt<Stroke>, .kept = StoreWidth::Byte};
inline constexpr Field NotKept{};

// What the settings program shows of a key: its Japanese label and its place on the page.
struct Shown {
  std::string_view label;
  OptionPlace place = {};
};

constexpr SystemKey Integer(std::string_view name, Field field, std::int32_t defaultValue,
                            LoadRule rule, ValueKind value, std::int32_t min, std::int32_t max,
                            std::span<const Choice> choices, std::string_view meaning, Shown shown,
                            ScreenDefault screen = ScreenDefault::None) {
  return {.name = name,
          .kind = KeyKind::Integer,
          .defaultInteger = defaultValue,
          .defaultText = "",
          .screenDefault = screen,
          .field = field,
          .width = field.width(),
          .rule = rule,
          .value = value,
          .min = min,
          .max = max,
          .choices = choices,
          .meaning = meaning,
          .label = shown.label,
          .place = shown.place};
}

constexpr SystemKey Text(std::string_view name, Field field, std::string_view defaultText,
                         LoadRule rule, ValueKind value, std::string_view meaning, Shown shown,
                         std::int32_t min = 0, std::int32_t max = 0) {
  return {.name = name,
          .kind = KeyKind::Text,
          .defaultInteger = 0,
          .defaultText = defaultText,
          .screenDefault = ScreenDefault::None,
          .field = field,
          .width = field.width(),
          .rule = rule,
          .value = value,
          .min = min,
          .max = max,
          .choices = {},
          .meaning = meaning,
          .label = shown.label,
          .place = shown.place};
}

// A byte outside 0 to 255 stops the load as it is read.
inline constexpr LoadRule kCheckedByte{.breach = Breach::StopsLoad, .low = 0, .high = 255};
// A byte keeps the low 8 bits of any integer.
inline constexpr LoadRule kLowByte{.breach = Breach::KeepsLowBits, .low = 0, .high = 255};
inline constexpr LoadRule kAnyInteger{};
inline constexpr LoadRule kText{.syntax = Syntax::Text};

constexpr SystemKey CheckedChoice(std::string_view name, Field field, std::int32_t defaultValue,
                                  std::span<const Choice> choices, std::string_view meaning,
                                  Shown shown) {
  return Integer(name, field, defaultValue, kCheckedByte, ValueKind::Choice, choices.front().value,
                 choices.back().value, choices, meaning, shown);
}

// Kept as read; a value that is no chord code leaves the chord as it was.
constexpr SystemKey Chord(std::string_view name, Field field, std::int32_t defaultValue,
                          std::string_view meaning, Shown shown) {
  constexpr LoadRule rule{
      .breach = Breach::Ignored, .low = 0, .high = 15, .stage = Stage::AfterCommands};
  return Integer(name, field, defaultValue, rule, ValueKind::Choice, 0, 15, ChordChoices, meaning,
                 shown);
}

constexpr SystemKey Number(std::string_view name, Field field, std::int32_t defaultValue,
                           LoadRule rule, std::int32_t min, std::string_view meaning, Shown shown,
                           ScreenDefault screen = ScreenDefault::None) {
  return Integer(name, field, defaultValue, rule, ValueKind::Number, min, IntegerMax, {}, meaning,
                 shown, screen);
}

// Coordinates may be negative: monitors left of or above the primary one. The options page
// draws them on its picture of the screen.
constexpr SystemKey Coordinate(std::string_view name, Field field, std::string_view meaning,
                               std::string_view label, ScreenDefault screen = ScreenDefault::None) {
  return Number(name, field, 0, kAnyInteger, -IntegerMax, meaning, {label}, screen);
}

constexpr SystemKey Switch(std::string_view name, Field field, std::int32_t defaultValue,
                           std::string_view meaning, Shown shown, bool keptOnReload = false) {
  LoadRule rule = kLowByte;
  rule.keptOnReload = keptOnReload;
  return Integer(name, field, defaultValue, rule, ValueKind::Switch, 0, 1, {}, meaning, shown);
}

constexpr SystemKey TextSwitch(std::string_view name, Field field, std::string_view defaultText,
                               std::string_view meaning, Shown shown) {
  return Text(name, field, defaultText, kText, ValueKind::Switch, meaning, shown);
}

constexpr SystemKey Service(std::string_view name, Field field, std::int32_t defaultValue,
                            std::string_view meaning, Shown shown) {
  return CheckedChoice(name, field, defaultValue, ServiceChoices, meaning, shown);
}

using H = HoolRegion;
using enum KeyGroup;
namespace t = key_text;

inline constexpr SystemKey kSystemKeys[] = {
    CheckedChoice("MODE", Kept<&S::MODE>, 0, ModeChoices, "how a gesture starts its command",
                  {t::Sys_MODE, {Gestures, 2}}),
    Chord("SELECTKEY", Kept<&S::SELECTKEY>, 1, "the chord held to draw a command gesture",
          {t::Sys_SELECTKEY, {Gestures, 1}}),
    Chord("WINSELECTKEY", Kept<&S::WINSELECTKEY>, 6,
          "the chord held to draw a window-service gesture", {t::Sys_WINSELECTKEY, {Services, 2}}),
    // Not a whole number stops the load once the commands are loaded; any integer is kept.
    Text("NUTRAL", Kept<&S::NUTRAL>, "5", {.syntax = Syntax::Strict, .stage = Stage::AfterCommands},
         ValueKind::Number,
         "the neutral middle of a gesture's square is its side / NUTRAL from each edge",
         {t::Sys_NUTRAL, {Gestures, 3}}, 1, IntegerMax),
    Number("SENMIN", Kept<&S::SENMIN>, 10, kAnyInteger, 0,
           "a gesture counts only when wider or taller than this, in pixels",
           {t::Sys_SENMIN, {Gestures, 4}}),
    Number("INTERVAL", Kept<&S::INTERVAL>, 10,
           {.breach = Breach::StopsLoad, .low = 0, .stage = Stage::AfterCommands}, 0,
           "polling period in milliseconds; 0 stops all recognition",
           {t::Sys_INTERVAL, {Gestures, 5}}),
    TextSwitch("RUN", Kept<&S::RUN>, "OFF", "gestures count only inside the run region",
               {t::Sys_RUN, {Regions, 1}}),
    Coordinate("RUNX1", Kept<&S::RUNX1>, "left of the run region", t::Sys_RUNX1),
    Coordinate("RUNY1", Kept<&S::RUNY1>, "top of the run region", t::Sys_RUNY1),
    Coordinate("RUNX2", Kept<&S::RUNX2>, "right of the run region", t::Sys_RUNX2,
               ScreenDefault::Width),
    Coordinate("RUNY2", Kept<&S::RUNY2>, "bottom of the run region", t::Sys_RUNY2,
               ScreenDefault::Height),
    TextSwitch("HOOL", Kept<&S::HOOL>, "OFF",
               "gestures that start in an excluded region do not count",
               {t::Sys_HOOL, {Regions, 2}}),
    Coordinate("HOOL1X1", HoolCorner<0, &H::X1>, "left of excluded region 1", t::Sys_HOOL1X1),
    Coordinate("HOOL1Y1", HoolCorner<0, &H::Y1>, "top of excluded region 1", t::Sys_HOOL1Y1),
    Coordinate("HOOL1X2", HoolCorner<0, &H::X2>, "right of excluded region 1", t::Sys_HOOL1X2),
    Coordinate("HOOL1Y2", HoolCorner<0, &H::Y2>, "bottom of excluded region 1", t::Sys_HOOL1Y2),
    Coordinate("HOOL2X1", HoolCorner<1, &H::X1>, "left of excluded region 2", t::Sys_HOOL2X1),
    Coordinate("HOOL2Y1", HoolCorner<1, &H::Y1>, "top of excluded region 2", t::Sys_HOOL2Y1),
    Coordinate("HOOL2X2", HoolCorner<1, &H::X2>, "right of excluded region 2", t::Sys_HOOL2X2),
    Coordinate("HOOL2Y2", HoolCorner<1, &H::Y2>, "bottom of excluded region 2", t::Sys_HOOL2Y2),
    Coordinate("HOOL3X1", HoolCorner<2, &H::X1>, "left of excluded region 3", t::Sys_HOOL3X1),
    Coordinate("HOOL3Y1", HoolCorner<2, &H::Y1>, "top of excluded region 3", t::Sys_HOOL3Y1),
    Coordinate("HOOL3X2", HoolCorner<2, &H::X2>, "right of excluded region 3", t::Sys_HOOL3X2),
    Coordinate("HOOL3Y2", HoolCorner<2, &H::Y2>, "bottom of excluded region 3", t::Sys_HOOL3Y2),
    Coordinate("HOOL4X1", HoolCorner<3, &H::X1>, "left of excluded region 4", t::Sys_HOOL4X1),
    Coordinate("HOOL4Y1", HoolCorner<3, &H::Y1>, "top of excluded region 4", t::Sys_HOOL4Y1),
    Coordinate("HOOL4X2", HoolCorner<3, &H::X2>, "right of excluded region 4", t::Sys_HOOL4X2),
    Coordinate("HOOL4Y2", HoolCorner<3, &H::Y2>, "bottom of excluded region 4", t::Sys_HOOL4Y2),
    Switch("LINKFLG", Kept<&S::LINKFLG>, 0, "write each evaluated gesture's trace as LINK",
           {t::Sys_LINKFLG, {Messages, 6}}),
    Switch("PRGERRMSG", Kept<&S::PRGERRMSG>, 1, "report a failed start and a wrong working folder",
           {t::Sys_PRGERRMSG, {Messages, 1}}),
    Switch("ACTERRMSG", Kept<&S::ACTERRMSG>, 0, "report a command gesture that matches no command",
           {t::Sys_ACTERRMSG, {Messages, 2}}),
    Switch("RUNOPTION", Kept<&S::RUNOPTION>, 0, "Alt+Shift+Ctrl makes every start ask for options",
           {t::Sys_RUNOPTION, {Messages, 3}}),
    Switch("TRIGGER1", Kept<&S::TRIGGER1>, 1, "record command gestures",
           {t::Sys_TRIGGER1, {Starts, 1}}),
    Switch("TRIGGER2", Kept<&S::TRIGGER2>, 1, "watch the commands' hot keys",
           {t::Sys_TRIGGER2, {Starts, 2}}),
    Switch("TRIGGER3", Kept<&S::TRIGGER3>, 0,
           "the right button at a screen corner or edge starts its command",
           {t::Sys_TRIGGER3, {Starts, 3}}),
    Switch("TRIGGER4", Kept<&S::TRIGGER4>, 0, "record window-service gestures",
           {t::Sys_TRIGGER4, {Services, 1}}),
    // Icons change only at start-up.
    Switch("TRIGGER5", Kept<&S::TRIGGER5>, 0,
           "commands with TASKTRAY ON get their own icon; changes need a new start",
           {t::Sys_TRIGGER5, {Starts, 5}}, true),
    Service("WinService1", ServiceOf<0>, 1, "service of the stroke Rl (up and left)",
            {t::Sys_WinService1, {Services, 3}}),
    Service("WinService2", ServiceOf<1>, 3, "service of the stroke Ll (up)",
            {t::Sys_WinService2, {Services, 4}}),
    Service("WinService3", ServiceOf<2>, 2, "service of the stroke Lr (up and right)",
            {t::Sys_WinService3, {Services, 5}}),
    Service("WinService4", ServiceOf<3>, 6, "service of the stroke rl (left)",
            {t::Sys_WinService4, {Services, 6}}),
    Service("WinService5", ServiceOf<4>, 5, "service of the stroke lr (right)",
            {t::Sys_WinService5, {Services, 7}}),
    Service("WinService6", ServiceOf<5>, 7, "service of the stroke rL (down and left)",
            {t::Sys_WinService6, {Services, 8}}),
    Service("WinService7", ServiceOf<6>, 4, "service of the stroke lL (down)",
            {t::Sys_WinService7, {Services, 9}}),
    Service("WinService8", ServiceOf<7>, 8, "service of the stroke lR (down and right)",
            {t::Sys_WinService8, {Services, 10}}),
    // The icon and the trace pictures show only at 0.
    Integer("SYSTEMICON", Kept<&S::SYSTEMICON>, 0, kCheckedByte, ValueKind::SwitchAtZero, 0, 1, {},
            "the program shows its own icon and the trace pictures in it",
            {t::Sys_SYSTEMICON, {Messages, 4}}),
    TextSwitch("HINT", NotKept, "ON", "show tool-tips", {t::Sys_HINT, {Messages, 5}}),
    Text("LINK", NotKept, "", kText, ValueKind::Written, "the trace of the last evaluated gesture",
         {t::Sys_LINK}),
    // Read last: none of them stops the load, and a file without them loads as before.
    Switch("FULLSCREENOFF", Kept<&S::FULLSCREENOFF>, 0,
           "nothing starts while a full-screen program is in front (the desktop excepted)",
           {t::Sys_FULLSCREENOFF, {Quiet, 1}}),
    Text("EXCLUDEPROGRAMS", Kept<&S::EXCLUDEPROGRAMS>, "", kText, ValueKind::ProgramNames,
         "nothing starts while a window of one of these programs is in front",
         {t::Sys_EXCLUDEPROGRAMS, {Quiet, 2}}),
    Integer("MONITORS", Kept<&S::MONITORS>, 0, kLowByte, ValueKind::Choice, 0, 1, MonitorChoices,
            "whose corners and edges the right button uses", {t::Sys_MONITORS, {Starts, 4}}),
    Switch("TRAIL", Kept<&S::TRAIL>, 0, "draw the stroke on the screen while it is drawn",
           {t::Sys_TRAIL, {Gestures, 6}}),
};

// Japanese: at least one double-byte character of code page 932.
constexpr bool Japanese(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x81) return true;
  }
  return false;
}

// Every key has its Japanese label and every choice its text; no two keys share a place. That no
// two share a field is a test: GCC's UndefinedBehaviorSanitizer makes no comparison of function
// pointers a constant expression.
constexpr bool RowsAreComplete() {
  for (std::size_t i = 0; i < std::size(kSystemKeys); ++i) {
    const SystemKey& key = kSystemKeys[i];
    if (!Japanese(key.label)) return false;
    for (const Choice& choice : key.choices) {
      if (choice.label.empty()) return false;  // "0 Shift" is the same in Japanese
    }
    for (std::size_t j = 0; j < i; ++j) {
      const SystemKey& other = kSystemKeys[j];
      if (key.place.group != KeyGroup::None && key.place.group == other.place.group &&
          key.place.order == other.place.order) {
        return false;
      }
    }
  }
  return true;
}
static_assert(RowsAreComplete(),
              "a [SYSTEM] key lacks its Japanese label, or shares a place with another");

}  // namespace schema_detail

// The [SYSTEM] keys in the order LoadSettings reads them.
inline constexpr std::span<const SystemKey> SystemKeys = schema_detail::kSystemKeys;

// The keys of a command section [CMDn]. DISCRIPTION's default is the stored description (the
// end-of-table test reads it with ""); the table keeps its first 40 bytes, a gesture reads it
// whole.
inline constexpr CommandKey CommandKeys[] = {
    {CommandField::DISCRIPTION, "DISCRIPTION", text::UntitledCommand, 40,
     "the name: icon tip, option-prompt caption, name in messages", key_text::Cmd_DISCRIPTION},
    {CommandField::CMDLINE, "CMDLINE", "", TextValueBytes,
     "the program, document or folder to open", key_text::Cmd_CMDLINE},
    {CommandField::DISPLAYPOS, "DISPLAYPOS", "", TextValueBytes,
     "\"1\" to \"8\": the screen corner or edge whose right button starts it",
     key_text::Cmd_DISPLAYPOS},
    {CommandField::ACTCODE, "ACTCODE", "NONE", 40, "the trace of the gesture that starts it",
     key_text::Cmd_ACTCODE},
    {CommandField::TASKTRAY, "TASKTRAY", "", TextValueBytes,
     "\"ON\": the command gets its own notification-area icon", key_text::Cmd_TASKTRAY},
    {CommandField::HOTKEY, "HOTKEY", "", TextValueBytes, "the hot key, such as Ctrl+Alt+N",
     key_text::Cmd_HOTKEY},
    {CommandField::CMDSHOW, "CMDSHOW", "", TextValueBytes,
     "SW_SHOW, SW_SHOWMAXIMIZED or SW_SHOWMINIMIZED; anything else is SW_SHOW",
     key_text::Cmd_CMDSHOW},
    {CommandField::OPTION, "OPTION", "", TextValueBytes, "the parameters passed to the program",
     key_text::Cmd_OPTION},
    {CommandField::WORKDIR, "WORKDIR", "", TextValueBytes,
     "the working folder; empty keeps the current one", key_text::Cmd_WORKDIR},
    {CommandField::RUNPOS, "RUNPOS", "000000000", TextValueBytes,
     "nine cells of the screen, row by row: \"0\" refuses gestures that start there",
     key_text::Cmd_RUNPOS},
    // Read by the palette program alone.
    {CommandField::PALETTE, "PALETTE", "", TextValueBytes,
     "the palette pages \"1\" to \"8\" that list it, as digits", key_text::Cmd_PALETTE,
     key_text::CmdNote_PALETTE},
    {CommandField::PROGRAMS, "PROGRAMS", "", TextValueBytes,
     "program file names separated by \";\": it starts only while one of them is in front, and "
     "there wins over a command without the key that has the same trigger",
     key_text::Cmd_PROGRAMS},
    {CommandField::SENDKEYS, "SENDKEYS", "", TextValueBytes,
     "keys typed into the window in front, as {LEFT}, % Alt, ^ Ctrl, + Shift write them; the "
     "command then starts nothing",
     key_text::Cmd_SENDKEYS},
};

constexpr bool CommandKeysInFieldOrder() {
  for (std::size_t i = 0; i < std::size(CommandKeys); ++i) {
    if (CommandKeys[i].field != static_cast<CommandField>(i)) return false;
  }
  return true;
}
static_assert(CommandKeysInFieldOrder(), "CommandKeys follow CommandField");

constexpr bool CommandKeysAreLabelled() {
  for (const CommandKey& key : CommandKeys) {
    if (!schema_detail::Japanese(key.label)) return false;
    if (!key.note.empty() && !schema_detail::Japanese(key.note)) return false;
  }
  return true;
}
static_assert(CommandKeysAreLabelled(), "a command key lacks its Japanese label");

// The key of that name (without regard to case), or nullptr.
const SystemKey* FindSystemKey(std::string_view name);
const CommandKey* FindCommandKey(std::string_view name);

// The same for a name known to be there, at compile time.
consteval const SystemKey& SystemKeyNamed(std::string_view name) {
  for (const SystemKey& key : SystemKeys) {
    if (key.name == name) return key;
  }
  throw "no such [SYSTEM] key";
}

consteval const CommandKey& CommandKeyNamed(std::string_view name) {
  for (const CommandKey& key : CommandKeys) {
    if (key.name == name) return key;
  }
  throw "no such command key";
}

}  // namespace quib
