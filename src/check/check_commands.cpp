// The command sections, read as the command phase of the load and the dispatcher read them.
#include <algorithm>
#include <cctype>

#include "actions/key_sender.h"
#include "check/check_rules.h"
#include "check/trace_shadow.h"
#include "engine/trace_code.h"
#include "engine/trace_lookup.h"
#include "platform/cp932.h"
#include "platform/path_limits.h"
#include "platform/shortcut_text.h"
#include "quib/texts.h"
#include "settings/command_table.h"
#include "settings/palette_pages.h"
#include "settings/program_names.h"
#include "settings/settings_schema.h"

namespace quib::check {
namespace {

constexpr const quib::CommandKey& kDiscription = quib::CommandKeyNamed("DISCRIPTION");
constexpr const quib::CommandKey& kRunPos = quib::CommandKeyNamed("RUNPOS");
constexpr const quib::CommandKey& kPrograms = quib::CommandKeyNamed("PROGRAMS");
constexpr const quib::CommandKey& kSendKeys = quib::CommandKeyNamed("SENDKEYS");

constexpr const char* kPositionNames[8] = {
    "top-left corner", "top edge",           "top-right corner", "left edge",
    "right edge",      "bottom-left corner", "bottom edge",      "bottom-right corner"};

// Why a stored ACTCODE can never equal a trace, or nullopt when it can.
std::optional<std::string> NeverMatches(const std::string& code) {
  if (code.empty()) return "an empty ACTCODE equals no trace";
  if (code.size() > quib::MaxTraceLetters) {
    return "a trace has at most " + std::to_string(quib::MaxTraceLetters) + " letters";
  }
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (!quib::IsTraceLetter(code[i])) {
      return "a trace has only the letters l, r, L and R";
    }
    if (i > 0 && code[i] == code[i - 1]) return "a trace never repeats a letter back to back";
  }
  return std::nullopt;
}

// Bit k-1 set: cell k accepts a gesture that starts there.
unsigned AcceptedCells(const std::string& runpos) {
  unsigned mask = 0;
  for (int k = 1; k <= 9; ++k) {
    if (quib::RunPosAccepts(runpos, k)) mask |= 1u << (k - 1);
  }
  return mask;
}

std::string CellList(unsigned mask) {
  std::string cells;
  for (int k = 1; k <= 9; ++k) {
    if (mask & (1u << (k - 1))) cells += (cells.empty() ? "" : ",") + std::to_string(k);
  }
  return cells;
}

// A program both lists name, or "" when they share none; two commands for every program (both
// lists empty) meet everywhere, and one for every program never meets a limited one, which wins
// over it where it is limited and gives way elsewhere.
std::optional<std::string> Meet(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) {
    if (a.empty() && b.empty()) return "";
    return std::nullopt;
  }
  std::optional<std::string> shared;
  quib::ForEachProgramName(a, [&](std::string_view name) {
    if (!shared && quib::NamesProgram(b, name)) shared = std::string(name);
  });
  return shared;
}

struct HotKeyEntry {
  int index;
  quib::ShortCut key;
  std::string programs;
};

struct PositionEntry {
  int index;
  int position;
  std::string programs;
};

}  // namespace

// A section number, not a settings integer: the file finds "CMD" and n as the load spells it.
std::optional<int> CommandIndex(std::string_view name) {
  if (name.size() < 4 || name.size() > 5 || !SameTextIgnoringCase(name.substr(0, 3), "CMD"))
    return {};
  std::string_view digits = name.substr(3);
  if (digits.size() == 2 && digits[0] == '0') return {};
  int n = 0;
  for (char d : digits) {
    if (!std::isdigit(static_cast<unsigned char>(d))) return {};
    n = n * 10 + (d - '0');
  }
  return n;
}

namespace {

class TableChecker {
 public:
  TableChecker(CheckContext& c, const SystemView& system, const LoadReport& load)
      : c_(c), system_(system), load_(load) {}

  // The summary first: what loads, and the chords a gesture is drawn with. The command
  // sections are checked even when the load stops before them, for once the stop is mended.
  void Run() {
    const int count = load_.commands.CommandCount;
    if (!system_.loadStopsAt.empty()) {
      c_.Add(Code("table"), "", "",
             "no command loads: the load stops at [SYSTEM] " + system_.loadStopsAt +
                 " with \"範囲ﾁｪｯｸｴﾗｰ\", before the command sections, and the engine stays off");
    } else {
      std::string loads = count == 0 ? "no command loads"
                                     : std::to_string(count) +
                                           (count == 1 ? " command loads" : " commands load") +
                                           " (CMD0 to CMD" + std::to_string(count - 1) + ")";
      // A stop after the table leaves the chords undecoded, and the engine off at start-up.
      if (system_.stop) {
        c_.Add(Code("table"), "", "",
               loads + ", then the load stops with " + c_.Quoted(ShownName(*system_.stop)) +
                   " and the engine stays off");
      } else {
        c_.Add(Code("table"), "", "", loads);
        Chords();
      }
    }
    for (int n = 0; n < count; ++n) Command(n);
    Unreachable(count);
    TriggersOff();
  }

 private:
  void Chords() {
    auto chord = [](std::int32_t code) {
      return std::string(quib::ChordChoices[code].meaning) + " (" + std::to_string(code) + ")";
    };
    if (system_.written.TRIGGER1 == 1) {
      c_.Add(Code("chord"), "", "SELECTKEY",
             "a command gesture is drawn with " + chord(system_.selectCode) + " held");
    }
    if (system_.written.TRIGGER4 == 1) {
      c_.Add(Code("chord"), "", "WINSELECTKEY",
             "a window-service gesture is drawn with " + chord(system_.serviceCode) + " held");
    }
  }
  void Command(int n) {
    section_ = quib::CommandSection(n);
    ways_.clear();
    Programs(n);
    SendKeys();
    Position(n);
    Gesture(n);
    std::string description = c_.Text(section_, kDiscription.name, kDiscription.defaultText);
    const std::size_t kept = kDiscription.byteLimit;
    if (description.size() > kept) {
      c_.Add(Code("value-truncated"), section_, "DISCRIPTION",
             "the description is " + std::to_string(description.size()) +
                 " bytes and is kept as its first " + std::to_string(kept) + ": " +
                 c_.Quoted(description.substr(0, kept)));
    }
    Paths();
    Icon(n);
    HotKey(n);
    Show();
    Palette();
    std::string ways;
    for (const std::string& way : ways_) ways += (ways.empty() ? "" : ", ") + way;
    if (!ways.empty() && !programs_.empty())
      ways += " while " + c_.Quoted(programs_) + " is in front";
    const std::string keys = c_.Text(section_, kSendKeys.name, "");
    const std::string what = keys.empty() ? " starts" : " types " + c_.Quoted(keys);
    c_.Add(Code("command"), section_, "",
           c_.Quoted(description.substr(0, kept)) +
               (ways.empty() ? ": nothing starts it" : what + " by " + ways));
  }

  void SendKeys() {
    std::optional<std::string> text = c_.Find(section_, kSendKeys.name);
    if (!text) return;
    std::optional<quib::KeySequenceFault> fault = quib::FindKeySequenceFault(*text);
    if (!fault) return;
    using Kind = quib::KeySequenceFault::Kind;
    const char* why = fault->kind == Kind::UnknownName
                          ? "no key has the name in braces, so nothing "
                            "is typed for it"
                      : fault->kind == Kind::UnclosedBrace
                          ? "the \"{\" is never closed, so nothing from there on is typed"
                          : "the \"(\" is never closed: the group runs to the end";
    c_.Add(Code("sendkeys-unreadable"), section_, std::string(kSendKeys.name),
           c_.Quoted(*text) + " at character " +
               std::to_string(quib::CharacterNumber(*text, fault->position)) + ": " + why);
  }

  void Programs(int n) {
    programs_ = load_.commands.entries[n].PROGRAMS;
    std::optional<std::string> text = c_.Find(section_, kPrograms.name);
    if (!text) return;
    const std::string key(kPrograms.name);
    if (!quib::NamesAnyProgram(*text)) {
      if (!text->empty()) {
        c_.Add(Code("program-name-empty"), section_, key,
               c_.Quoted(*text) + " names no program, so the command is for every program");
      }
      return;
    }
    CheckProgramNames(c_, section_, key, *text);
    bool gap = false;
    std::string_view rest = *text;
    for (std::size_t at = rest.find(';'); at != std::string_view::npos && !gap;
         at = rest.find(';')) {
      gap = quib::WithoutBlanks(rest.substr(0, at)).empty() && at + 1 < rest.size();
      rest.remove_prefix(at + 1);
    }
    if (gap) {
      c_.Add(Code("program-name-empty"), section_, key,
             "an empty name before a \";\" is skipped: is a name missing there?");
    }
  }

  // Two commands limited to one program share a trigger: what says which and what follows.
  void SharedProgram(const std::string& key, int earlier, const std::string& program,
                     const std::string& what) {
    c_.Add(Code("programs-same-trigger"), section_, key,
           "CMD" + std::to_string(earlier) + " is also limited to " + c_.Quoted(program) +
               " and has " + what);
  }

  // The launcher refuses such a command with its reason; the shell would say the file is not
  // found, which sends the user looking for the wrong fault.
  void Paths() {
    std::string program = c_.Text(section_, "CMDLINE", "");
    std::string folder = c_.Text(section_, "WORKDIR", "");
    switch (quib::CommandPathTooLong(program, folder)) {
      case quib::PathTooLong::Program:
        c_.Add(Code("path-too-long"), section_, "CMDLINE",
               "the program's path is " + std::to_string(quib::PathCharacters(program)) +
                   " characters: Windows starts nothing from a path over 259, so it never starts");
        break;
      case quib::PathTooLong::WorkFolder:
        c_.Add(Code("path-too-long"), section_, "WORKDIR",
               "the working folder is " + std::to_string(quib::PathCharacters(folder)) +
                   " characters: no program may have a current folder over 258, so it never "
                   "starts");
        break;
      case quib::PathTooLong::None:
        break;
    }
  }

  void Position(int n) {
    std::optional<std::string> text = c_.Find(section_, "DISPLAYPOS");
    if (!text || text->empty()) return;
    const std::optional<int> position = quib::DisplayPosition(*text);
    if (!position) {
      c_.Add(Code("displaypos-invalid"), section_, "DISPLAYPOS",
             c_.Quoted(*text) + " is not a screen position \"1\" to \"8\": it registers nothing");
      return;
    }
    const int k = *position;
    if (!programs_.empty()) {
      for (const PositionEntry& earlier : limitedPositions_) {
        if (earlier.position != k) continue;
        if (std::optional<std::string> shared = Meet(earlier.programs, programs_)) {
          SharedProgram("DISPLAYPOS", earlier.index, *shared,
                        "the same position " + std::to_string(k) + ": over it both start");
          break;
        }
      }
      limitedPositions_.push_back({n, k, programs_});
    } else if (load_.positionTaken[n]) {
      c_.Add(Code("displaypos-shadowed"), section_, "DISPLAYPOS",
             "position " + std::to_string(k) + " (" + kPositionNames[k - 1] +
                 ") already belongs to CMD" + std::to_string(load_.commands.PositionSlots[k - 1]));
      return;
    }
    positions_.push_back(section_);
    if (system_.written.TRIGGER3 == 1) {
      ways_.push_back("right button at the " + std::string(kPositionNames[k - 1]));
    }
  }

  void Gesture(int n) {
    const std::string& code = load_.commands.entries[n].ACTCODE;
    if (code == quib::NoActionCode) {
      // Only the gestures are off: without a gesture trigger that changes nothing.
      if (n == 0 && (system_.written.TRIGGER1 == 1 || system_.written.TRIGGER4 == 1)) {
        c_.Add(Code("entry0-none"), section_, "ACTCODE",
               "CMD0 has no ACTCODE (or NONE): this switches off every gesture, commands and "
               "window services alike");
      }
      if (scanEnd_ < 0) scanEnd_ = n;
      return;
    }
    if (std::optional<std::string> why = NeverMatches(code)) {
      c_.Add(Code("actcode-never-matches"), section_, "ACTCODE",
             c_.Quoted(code) + " never matches: " + *why);
      return;
    }
    if (scanEnd_ > 0) {
      c_.Add(Code("actcode-after-none"), section_, "ACTCODE",
             "the gesture scan stops at CMD" + std::to_string(scanEnd_) +
                 ", whose ACTCODE is NONE (or missing), so " + c_.Quoted(code) +
                 " never starts this");
      return;
    }
    if (scanEnd_ == 0) return;
    gestures_.push_back(section_);
    std::optional<std::string> runpos = c_.Find(section_, "RUNPOS");
    const unsigned cells = AcceptedCells(runpos.value_or(std::string(kRunPos.defaultText)));
    cells_[n] = cells;
    if (cells == 0) {
      c_.Add(Code("runpos-refuses-all"), section_, "RUNPOS",
             (runpos ? "RUNPOS " + c_.Quoted(*runpos)
                     : std::string("a missing RUNPOS (\"000000000\")")) +
                 " refuses gestures from every cell of the screen: only a start exactly on a "
                 "dividing line is accepted");
    } else if (!Reached(ShadowOfTrace(load_.commands, cells_, n), code)) {
      return;
    }
    if (cells != 0 && system_.written.TRIGGER1 == 1) {
      ways_.push_back("gesture " + c_.Quoted(code) +
                      (cells == 0x1FF ? "" : " from cells " + CellList(cells)));
    }
  }

  // Says which earlier commands take the strokes for the trace; false when none starts it.
  bool Reached(const TraceShadow& shadow, const std::string& code) {
    if (shadow.whole) {
      Shadowed(*shadow.whole, code);
    } else if (shadow.together) {
      ShadowedTogether(*shadow.together, code);
    }
    return shadow.starts;
  }

  // "CMD0, CMD2 or CMD3": `each` makes each command's text.
  template <typename Each>
  static std::string Listed(const CellOwners& owners, const char* last, Each&& each) {
    std::string list;
    for (std::size_t i = 0; i < owners.commands.size(); ++i) {
      if (i > 0) list += i + 1 == owners.commands.size() ? last : ", ";
      list += each(owners.commands[i]);
    }
    return list;
  }

  void ShadowedTogether(const CellOwners& owners, const std::string& code) {
    const std::string takers = Listed(owners, " and ", [](const std::pair<int, unsigned>& owner) {
      const bool one = (owner.second & (owner.second - 1)) == 0;
      return "CMD" + std::to_string(owner.first) + (one ? " (cell " : " (cells ") +
             CellList(owner.second) + ")";
    });
    if (!owners.program.empty()) {
      c_.Add(Code("programs-same-trigger"), section_, "ACTCODE",
             takers + " are also limited to " + c_.Quoted(owners.program) +
                 " and have the same trace " + c_.Quoted(code) +
                 ", between them from every cell this one accepts: over it this never starts by "
                 "gesture");
      return;
    }
    const bool asks = system_.written.MODE == mode::Ask;
    const std::string questions = Listed(owners, " or ",
                                         [](const std::pair<int, unsigned>& owner) {
                                           return "CMD" + std::to_string(owner.first) + "'s";
                                         }) +
                                  " question";
    c_.Add(asks ? Code("actcode-after-cancel") : Code("actcode-shadowed"), section_, "ACTCODE",
           takers + " have the same trace " + c_.Quoted(code) +
               " and between them accept every cell this one does" +
               (asks ? ": with MODE 1 this starts only after Cancel in " + questions
                     : ", so this never starts by gesture"));
    if (asks && system_.written.TRIGGER1 == 1) {
      ways_.push_back("gesture " + c_.Quoted(code) + " after Cancel in " + questions);
    }
  }

  void Shadowed(int earlier, const std::string& code) {
    if (!programs_.empty()) {
      SharedProgram("ACTCODE", earlier, *Meet(load_.commands.entries[earlier].PROGRAMS, programs_),
                    "the same trace " + c_.Quoted(code) +
                        " from every cell this one accepts: over it this never starts by "
                        "gesture");
      return;
    }
    const bool asks = system_.written.MODE == mode::Ask;
    c_.Add(asks ? Code("actcode-after-cancel") : Code("actcode-shadowed"), section_, "ACTCODE",
           "CMD" + std::to_string(earlier) + " has the same trace " + c_.Quoted(code) +
               " and accepts every cell this one does" +
               (asks ? ": with MODE 1 this starts only after Cancel in CMD" +
                           std::to_string(earlier) + "'s question"
                     : ", so this never starts by gesture"));
    if (asks && system_.written.TRIGGER1 == 1) {
      ways_.push_back("gesture " + c_.Quoted(code) + " after Cancel in CMD" +
                      std::to_string(earlier) + "'s question");
    }
  }

  void Icon(int n) {
    std::optional<std::string> text = c_.Find(section_, "TASKTRAY");
    if (!text) return;
    if (*text != "ON") {
      if (SameTextIgnoringCase(*text, "ON")) {
        c_.Add(Code("switch-case"), section_, "TASKTRAY",
               c_.Quoted(*text) + " counts as off: only \"ON\", in capitals, asks for an icon");
      }
      return;
    }
    icons_.push_back(section_);
    if (system_.written.TRIGGER5 != 1) return;
    if (load_.iconRefused[n]) {
      c_.Add(Code("tray-no-icon"), section_, "TASKTRAY",
             "icon ids end at 99, which belongs to CMD98: CMD99 gets no icon");
      return;
    }
    ways_.push_back("icon " + std::to_string(n + 1));
  }

  void HotKey(int n) {
    std::optional<std::string> text = c_.Find(section_, "HOTKEY");
    if (!text || text->empty()) return;
    const quib::ShortCut key = load_.hotKeys[n].value_or(quib::ShortCut{});
    if (key.code == 0) {
      c_.Add(Code("hotkey-invalid"), section_, "HOTKEY",
             c_.Quoted(*text) +
                 " is not a shortcut text (modifiers such as \"Ctrl+\", \"Alt+\", "
                 "\"Shift+\" or \"^\", then one key name): no hot key");
      return;
    }
    // The load requires Ctrl and Alt up for such a key, so it fires on the bare key.
    if (!key.ctrl && !key.alt) {
      c_.Add(Code("hotkey-no-modifier"), section_, "HOTKEY",
             c_.Quoted(*text) + " has neither Ctrl nor Alt: it fires whenever that key is pressed" +
                 (key.shift ? " with Shift" : "") + " in any program, even while typing");
    }
    if (n == 99) {
      c_.Add(Code("hotkey-cmd99"), section_, "HOTKEY",
             "CMD99 never starts by hot key: 99 is the mark for no hot-key command");
      return;
    }
    hotKeys_.push_back(section_);
    for (const HotKeyEntry& earlier : hotKeyEntries_) {
      if (earlier.key.code != key.code || earlier.key.ctrl != key.ctrl ||
          earlier.key.shift != key.shift || earlier.key.alt != key.alt) {
        continue;
      }
      const std::optional<std::string> shared = Meet(earlier.programs, programs_);
      if (!shared) continue;
      if (!shared->empty()) {
        SharedProgram("HOTKEY", earlier.index, *shared,
                      "the same hot key " + c_.Quoted(*text) + ": over it both start");
        break;
      }
      c_.Add(Code("hotkey-duplicate"), section_, "HOTKEY",
             c_.Quoted(*text) + " is also the hot key of CMD" + std::to_string(earlier.index) +
                 ": both start, again on every tick while the keys are held");
      break;
    }
    hotKeyEntries_.push_back({n, key, programs_});
    if (system_.written.TRIGGER2 == 1) ways_.push_back("hot key " + c_.Quoted(*text));
  }

  void Show() {
    std::optional<std::string> text = c_.Find(section_, "CMDSHOW");
    if (!text) return;
    for (std::string_view name : {"SW_SHOW", "SW_SHOWMAXIMIZED", "SW_SHOWMINIMIZED"}) {
      if (*text != name && SameTextIgnoringCase(*text, name)) {
        c_.Add(Code("switch-case"), section_, "CMDSHOW",
               c_.Quoted(*text) + " is not " + std::string(name) +
                   " (case counts): the program starts with SW_SHOW");
      }
    }
  }

  // Read by the palette program only: each digit 1 to 8 puts the command on that page.
  void Palette() {
    std::optional<std::string> text = c_.Find(section_, "PALETTE");
    if (!text || text->empty()) return;
    const std::string pages = quib::PalettePagesText(quib::PalettePages(*text));
    if (pages.size() != text->size() || pages != SortedUnique(*text)) {
      c_.Add(Code("palette-stray"), section_, "PALETTE",
             c_.Quoted(*text) + " names pages by the digits 1 to 8 alone, once each: it reads as " +
                 (pages.empty() ? std::string("no page") : c_.Quoted(pages)));
    }
    if (pages.empty()) return;
    std::string list;
    for (char page : pages) list += (list.empty() ? "" : ",") + std::string(1, page);
    ways_.push_back("palette page " + list);
  }

  static std::string SortedUnique(std::string text) {
    std::sort(text.begin(), text.end());
    text.erase(std::unique(text.begin(), text.end()), text.end());
    return text;
  }

  void Unreachable(int count) {
    for (const OutlineSection& s : c_.outline()) {
      std::optional<int> n = CommandIndex(s.name);
      if (!n || *n < count || *n > 99) continue;
      c_.Add(Code("unreachable-section"), s.name, "",
             *n == count ? "it has neither DISCRIPTION nor CMDLINE, so the command table ends "
                           "here: it and every later section are not loaded"
                         : "it comes after the end of the command table (CMD" +
                               std::to_string(count) + " is missing or empty): not loaded");
    }
  }

  void TriggerOff(int trigger, const std::vector<std::string>& users, const char* what) {
    if (users.empty() || Trigger(trigger) == 1) return;
    std::string list;
    for (const std::string& s : users) list += (list.empty() ? "" : ", ") + s;
    c_.Add(Code("trigger-off"), "SYSTEM", "TRIGGER" + std::to_string(trigger),
           "TRIGGER" + std::to_string(trigger) + " is not 1, so the " + what + " of " + list +
               " do nothing");
  }

  std::uint8_t Trigger(int n) const {
    const std::uint8_t triggers[] = {system_.written.TRIGGER1, system_.written.TRIGGER2,
                                     system_.written.TRIGGER3, system_.written.TRIGGER4,
                                     system_.written.TRIGGER5};
    return triggers[n - 1];
  }

  void TriggersOff() {
    TriggerOff(1, gestures_, "gestures");
    TriggerOff(2, hotKeys_, "hot keys");
    TriggerOff(3, positions_, "screen positions");
    TriggerOff(5, icons_, "icons");
  }

  CheckContext& c_;
  const SystemView& system_;
  const LoadReport& load_;
  std::string section_;
  std::vector<std::string> ways_;
  int scanEnd_ = -1;  // the first entry whose ACTCODE is NONE
  std::vector<unsigned> cells_ = std::vector<unsigned>(CommandSlots);  // by command, once checked
  std::vector<HotKeyEntry> hotKeyEntries_;
  std::vector<PositionEntry> limitedPositions_;
  std::string programs_;  // of the command being checked
  std::vector<std::string> gestures_, hotKeys_, positions_, icons_;
};

}  // namespace

void CheckCommandTable(CheckContext& c, const SystemView& system, const LoadReport& load) {
  TableChecker(c, system, load).Run();
}

}  // namespace quib::check
