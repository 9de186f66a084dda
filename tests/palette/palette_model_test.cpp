// The palette's model: what each command line asks for, which commands it shows in which
// order, how near traces are, and the typed filter and selection.
#include <gtest/gtest.h>

#include <map>

#include "palette/palette_choice.h"
#include "palette/palette_commands.h"
#include "palette/palette_list.h"
#include "palette/palette_request.h"
#include "palette/palette_typing.h"
#include "palette/trace_nearness.h"
#include "platform/settings_store.h"
#include "support/sjis.h"

namespace quib::palette {
namespace {

TEST(PaletteRequest, ReadsTheThreeFormsAndRefusesEverythingElse) {
  struct Case {
    std::string arguments;
    std::optional<PaletteForm> form = std::nullopt;
    int page = 0;
    std::string trace = "";
  };
  const std::string longest(PaletteTraceLetters, 'l');
  const Case cases[] = {
      {"M", PaletteForm::All},
      {"  M ", PaletteForm::All},
      {"1", PaletteForm::Page, 1},
      {"8", PaletteForm::Page, 8},
      {"A lr", PaletteForm::Trace, 0, "lr"},
      {"A RlLr", PaletteForm::Trace, 0, "RlLr"},
      {"A  lr ", PaletteForm::Trace, 0, "lr"},
      {"A ", PaletteForm::Trace, 0, ""},  // a gesture that crossed no quadrant
      {"A", PaletteForm::Trace, 0, ""},
      {"A " + longest, PaletteForm::Trace, 0, longest},
      {""},
      {"m"},
      {"0"},
      {"9"},
      {"12"},
      {"M 1"},
      {"Alr"},
      {"a lr"},
      {"A lx"},
      {"A l r"},
      {"A " + longest + "r"},
      {"\"M\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("[" + c.arguments + "]");
    std::optional<PaletteRequest> request = ParsePaletteRequest(c.arguments);
    ASSERT_EQ(request.has_value(), c.form.has_value());
    if (!request) continue;
    EXPECT_EQ(request->form, *c.form);
    EXPECT_EQ(request->page, c.page);
    EXPECT_EQ(request->trace, c.trace);
  }
}

TEST(TraceNearness, CountsLettersAddedDroppedOrChanged) {
  struct Case {
    std::string a, b;
    int distance;
  };
  const Case cases[] = {
      {"lr", "lr", 0},     {"lr", "lrL", 1},    {"lrL", "lr", 1},      {"lr", "Lr", 1},
      {"lr", "rl", 2},     {"", "lr", 2},       {"lr", "", 2},         {"lrLR", "rLR", 1},
      {"lrLR", "lRLr", 2}, {"RlLr", "lRrL", 3}, {"lrlrl", "rlrlr", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TraceDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(TraceDistance(c.b, c.a), c.distance) << "the other way: " << c.b << " / " << c.a;
  }
  const int near[] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3};  // for 0 to 9 letters
  for (std::size_t letters = 0; letters < std::size(near); ++letters) {
    EXPECT_EQ(NearDistance(letters), near[letters]) << letters << " letters";
  }
  EXPECT_TRUE(IsDrawableTrace("lrLR"));
  EXPECT_FALSE(IsDrawableTrace(""));
  EXPECT_FALSE(IsDrawableTrace("NONE"));
  EXPECT_FALSE(IsDrawableTrace("lr "));
}

std::vector<PaletteCommand> Commands() {
  return {
      {0, "zero", "lr", "a.exe", "1"},  {1, "one", "NONE", "b.exe", ""},
      {2, "two", "lrL", "c.exe", "82"}, {3, "three", "lr", "d.exe", "x1"},
      {4, "four", "rl", "e.exe", ""},   {5, "five", "r", "f.exe", "8"},
      {6, "six", "", "g.exe", "2"},     {7, "seven", "RlLr", "h.exe", ""},
      {8, "eight", "Lr", "i.exe", ""},  {9, "nine", "LR", "j.exe", ""},
  };
}

TEST(PaletteItems, ShowTheCommandsOfEachFormInTheirOrder) {
  struct Case {
    PaletteRequest request;
    std::vector<std::size_t> commands;
    std::vector<PaletteGroup> groups = {};  // empty: all Listed
  };
  using G = PaletteGroup;
  const Case cases[] = {
      {{PaletteForm::All, 0, ""}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {{PaletteForm::Page, 1, ""}, {0, 3}},
      {{PaletteForm::Page, 2, ""}, {2, 6}},
      {{PaletteForm::Page, 8, ""}, {2, 5}},
      {{PaletteForm::Page, 5, ""}, {}},
      // The trace's commands first, past NONE; then one letter off, nearest first. "rl" and an
      // empty ACTCODE are two away or no trace at all.
      {{PaletteForm::Trace, 0, "lr"},
       {0, 3, 2, 5, 8},
       {G::SameTrace, G::SameTrace, G::NearTrace, G::NearTrace, G::NearTrace}},
      // Four letters: two off ("lrL") is still near, but after the one off ("RlLr").
      {{PaletteForm::Trace, 0, "RlLL"}, {7, 2}, {G::NearTrace, G::NearTrace}},
      {{PaletteForm::Trace, 0, "RRRRRR"}, {}},
      {{PaletteForm::Trace, 0, ""}, {}},
  };
  const std::vector<PaletteCommand> commands = Commands();
  for (const Case& c : cases) {
    SCOPED_TRACE("form " + std::to_string(static_cast<int>(c.request.form)) + " page " +
                 std::to_string(c.request.page) + " trace " + c.request.trace);
    std::vector<PaletteItem> items = PaletteItems(c.request, commands);
    std::vector<std::size_t> shown;
    std::vector<PaletteGroup> groups;
    for (const PaletteItem& item : items) {
      shown.push_back(item.command);
      groups.push_back(item.group);
    }
    EXPECT_EQ(shown, c.commands);
    EXPECT_EQ(groups,
              c.groups.empty() ? std::vector<PaletteGroup>(shown.size(), G::Listed) : c.groups);
  }
}

// The commands limited to the program in front come first among the trace's and among the
// equally near; those limited to others stay listed, last.
TEST(PaletteItems, TheTracesCommandsForTheProgramInFrontComeFirst) {
  std::vector<PaletteCommand> commands = {
      {0, "everywhere", "lr", "a.exe", ""}, {1, "other", "lr", "b.exe", ""},
      {2, "here", "lr", "c.exe", ""},       {3, "near everywhere", "lrL", "d.exe", ""},
      {4, "near here", "lrR", "e.exe", ""}, {5, "none listed", "lr", "f.exe", ""},
  };
  commands[1].programs = "calc.exe";
  commands[2].programs = "calc.exe;Notepad.exe";
  commands[4].programs = "notepad.exe";
  struct Case {
    std::string front;
    std::vector<std::size_t> shown;
  };
  const Case cases[] = {
      {"NOTEPAD.EXE", {2, 0, 5, 1, 4, 3}},
      {"calc.exe", {1, 2, 0, 5, 3, 4}},
      {"", {0, 5, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front);
    PaletteRequest request{PaletteForm::Trace, 0, "lr", c.front};
    std::vector<std::size_t> shown;
    for (const PaletteItem& item : PaletteItems(request, commands)) shown.push_back(item.command);
    EXPECT_EQ(shown, c.shown);
  }
}

class MapReader : public SettingsReader {
 public:
  explicit MapReader(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view defaultText) override {
    auto at = values_.find(std::string(section) + "/" + std::string(key));
    return at == values_.end() ? std::string(defaultText) : at->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

TEST(PaletteCommands, EndWhereTheTableEndsWithItsDefaultsAndCuts) {
  const std::string longName(50, 'n');
  MapReader reader({
      {"CMD0/DISCRIPTION", longName},
      {"CMD0/CMDLINE", "a.exe"},
      {"CMD0/PALETTE", "13"},
      {"CMD0/PROGRAMS", "a.exe"},
      {"CMD2/PROGRAMS", " ; "},   // names none: for every program
      {"CMD1/CMDLINE", "b.exe"},  // no description: the table's stand-in
      {"CMD2/DISCRIPTION", "only a name"},
      {"CMD2/ACTCODE", "Rl"},
      // CMD3 is missing: CMD4 is hidden, as Quib.exe hides it.
      {"CMD4/DISCRIPTION", "hidden"},
  });
  std::vector<PaletteCommand> commands = ReadPaletteFile(reader).commands;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].description, std::string(40, 'n'));
  EXPECT_EQ(commands[0].commandLine, "a.exe");
  EXPECT_EQ(commands[0].actCode, "NONE");
  EXPECT_TRUE(OnPage(commands[0], 1));
  EXPECT_FALSE(OnPage(commands[0], 2));
  EXPECT_TRUE(OnPage(commands[0], 3));
  EXPECT_EQ(commands[1].description, test::Sjis("<ﾀｲﾄﾙ未登録>"));
  EXPECT_EQ(commands[1].pages, "");
  EXPECT_EQ(commands[2].index, 2);
  EXPECT_EQ(commands[2].actCode, "Rl");
  EXPECT_EQ(commands[2].commandLine, "");
  EXPECT_EQ(commands[0].programs, "a.exe");
  EXPECT_EQ(commands[2].programs, "");
}

// A typing command is listed wherever a command that starts would be, but only while the
// window the palette covers could get its keys: none goes to the desktop or to our windows.
TEST(PaletteCommands, ACommandThatTypesIsListedOnlyWhileAWindowCouldGetItsKeys) {
  MapReader reader({
      {"CMD0/DISCRIPTION", "back"},
      {"CMD0/ACTCODE", "rl"},
      {"CMD0/SENDKEYS", "%{LEFT}"},
      {"CMD0/PALETTE", "1"},
      {"CMD1/DISCRIPTION", "memo"},
      {"CMD1/ACTCODE", "rl"},
      {"CMD1/CMDLINE", "notepad.exe"},
      {"CMD1/PALETTE", "1"},
      {"CMD2/DISCRIPTION", "forward"},
      {"CMD2/ACTCODE", "rlR"},
      {"CMD2/SENDKEYS", "%{RIGHT}"},
  });
  const std::vector<PaletteCommand> commands = ReadPaletteFile(reader).commands;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].sendKeys, "%{LEFT}");
  EXPECT_EQ(commands[1].sendKeys, "");
  struct Case {
    PaletteRequest request;
    std::vector<std::size_t> withWindow, withoutWindow;
  };
  const Case cases[] = {
      {{PaletteForm::All, 0, ""}, {0, 1, 2}, {1}},
      {{PaletteForm::Page, 1, ""}, {0, 1}, {1}},
      {{PaletteForm::Trace, 0, "rl"}, {0, 1, 2}, {1}},  // "rlR" is near
      {{PaletteForm::Trace, 0, "rlR"}, {2, 0, 1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("form " + std::to_string(static_cast<int>(c.request.form)) + " " +
                 c.request.trace);
    for (KeysReach keys : {KeysReach::Window, KeysReach::Refused, KeysReach::Nowhere}) {
      PaletteRequest request = c.request;
      request.keys = keys;
      std::vector<std::size_t> shown;
      for (const PaletteItem& item : PaletteItems(request, commands)) {
        shown.push_back(item.command);
      }
      // An elevated window is listed too: picking says why it gets no keys.
      EXPECT_EQ(shown, keys == KeysReach::Nowhere ? c.withoutWindow : c.withWindow);
    }
  }
}

// The palette waits for the key that picked to come up, then gives the front back, and types
// only into the window once it has it: a key's repeats or a slow window never send the keys
// elsewhere.
TEST(TypingHandOver, TypesOnlyOnceTheKeyIsUpAndTheWindowIsInFront) {
  using Step = TypingHandOver::Step;
  using Look = TypingHandOver::Look;
  struct Case {
    const char* name;
    std::vector<std::pair<Look, Step>> looks;
  };
  const Case cases[] = {
      {"picked by a click",
       {{{0, false, true, false}, Step::GiveFront}, {{10, false, true, true}, Step::Type}}},
      {"the key held a moment",
       {{{0, true, true, false}, Step::Wait},
        {{300, true, true, false}, Step::Wait},
        {{310, false, true, false}, Step::GiveFront},
        {{320, false, true, false}, Step::Wait},
        {{330, false, true, true}, Step::Type}}},
      {"the key held on purpose",
       {{{PickKeyWaitMs - 10, true, true, false}, Step::Wait},
        {{PickKeyWaitMs, true, true, false}, Step::GiveFront},
        {{PickKeyWaitMs + 10, true, true, true}, Step::Type}}},
      {"the window never takes the front",
       {{{0, false, true, false}, Step::GiveFront},
        {{FrontWaitMs - 10, false, true, false}, Step::Wait},
        {{FrontWaitMs, false, true, false}, Step::GiveUp}}},
      {"the window closed while the key was held",
       {{{0, true, true, false}, Step::Wait}, {{10, false, false, false}, Step::GiveUp}}},
      {"the window closed as it got the front",
       {{{0, false, true, false}, Step::GiveFront}, {{10, false, false, true}, Step::GiveUp}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingHandOver handOver;
    for (const auto& [look, step] : c.looks) {
      EXPECT_EQ(handOver.Next(look), step) << "at " << look.sincePick << " ms";
    }
  }
}

// The values Quib.exe's load gives, a stop of its start-up included: the commands still list,
// and a NUTRAL that is no whole number derives nothing.
TEST(PaletteCommands, TakeTheSettingsFromTheProgramsLoad) {
  struct Case {
    std::map<std::string, std::string> file;
    std::uint8_t PRGERRMSG;
    std::int32_t nutral;
    std::size_t commands;
  };
  const Case cases[] = {
      {{}, 1, 5, 0},
      {{{"SYSTEM/PRGERRMSG", "256"}, {"SYSTEM/NUTRAL", "$7"}}, 0, 7, 0},
      {{{"SYSTEM/NUTRAL", "x"}, {"SYSTEM/PRGERRMSG", "0"}, {"CMD0/CMDLINE", "a"}}, 0, 0, 1},
      {{{"SYSTEM/MODE", "256"}, {"CMD0/CMDLINE", "a"}, {"CMD1/CMDLINE", "b"}}, 1, 5, 2},
  };
  for (const Case& c : cases) {
    MapReader reader(c.file);
    const PaletteFile file = ReadPaletteFile(reader);
    EXPECT_EQ(file.settings.PRGERRMSG, c.PRGERRMSG);
    EXPECT_EQ(file.settings.nutral, c.nutral);
    EXPECT_EQ(file.commands.size(), c.commands);
  }
}

TEST(PaletteFilter, MatchesWholeCharactersAndFoldsOnlyAsciiLetters) {
  struct Case {
    std::string description, filter;
    bool matches;
  };
  const Case cases[] = {
      {"Notepad", "", true},
      {"Notepad", "note", true},
      {"Notepad", "PAD", true},
      {"Notepad", "pads", false},
      {test::Sjis("メモ帳を開く"), test::Sjis("帳"), true},
      {test::Sjis("ｶﾅ"), test::Sjis("ﾅ"), true},
      // The trail byte of "ア" is "A", of "表" a backslash: neither is a character of its own.
      {test::Sjis("ア"), "a", false},
      {test::Sjis("ア"), "A", false},
      {test::Sjis("表"), "\\", false},
      {test::Sjis("表\\"), "\\", true},
      // The letter of a double-byte character's trail byte is not folded either.
      {test::Sjis("ア"), test::Sjis("ア"), true},
      {test::Sjis("ア"), std::string("\x83\x61"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescriptionMatches(c.description, c.filter), c.matches)
        << test::Utf8(c.description) << " / " << test::Utf8(c.filter);
  }
}

TEST(PaletteChoice, TypingFiltersAndTheSelectionStaysAmongWhatIsShown) {
  PaletteChoice choice({"Editor", "Calculator", "Mail", test::Sjis("電卓メモ"), "Terminal"});
  EXPECT_EQ(choice.shown().size(), 5u);
  EXPECT_EQ(choice.selected(), 0u);
  choice.Move(-1);
  EXPECT_EQ(choice.selected(), 0u) << "stops at the top";
  choice.Move(3);
  EXPECT_EQ(choice.selected(), 3u);
  choice.Move(10);
  EXPECT_EQ(choice.selected(), 4u) << "stops at the bottom";
  choice.First();
  EXPECT_EQ(choice.selected(), 0u);
  choice.Last();
  EXPECT_EQ(choice.selected(), 4u);
  EXPECT_EQ(choice.Numbered(2), 1u);
  EXPECT_EQ(choice.Numbered(6), std::nullopt);

  choice.Type("a");
  EXPECT_EQ(choice.shown(), (std::vector<std::size_t>{1, 2, 4}));
  EXPECT_EQ(choice.selected(), 1u) << "the first match";
  EXPECT_EQ(choice.Numbered(2), 2u) << "numbers follow what is shown";
  choice.Select(4);
  EXPECT_EQ(choice.selected(), 4u);
  choice.Select(0);
  EXPECT_EQ(choice.selected(), 4u) << "a hidden item is not selected";
  choice.Type("IL");
  EXPECT_EQ(choice.shown(), (std::vector<std::size_t>{2}));
  choice.Type("x");
  EXPECT_TRUE(choice.shown().empty());
  EXPECT_EQ(choice.selected(), std::nullopt);
  EXPECT_EQ(choice.Numbered(1), std::nullopt);
  choice.Erase();
  EXPECT_EQ(choice.filter(), "aIL");

  choice.Erase();
  choice.Erase();
  choice.Erase();
  EXPECT_EQ(choice.filter(), "");
  choice.Erase();
  EXPECT_EQ(choice.shown().size(), 5u);
  choice.Type(test::Sjis("卓メ"));
  EXPECT_EQ(choice.shown(), (std::vector<std::size_t>{3}));
  choice.Erase();
  EXPECT_EQ(choice.filter(), test::Sjis("卓")) << "a double-byte character goes whole";
}

}  // namespace
}  // namespace quib::palette
