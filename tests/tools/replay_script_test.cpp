#include "replay_script.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace quibtool {
namespace {

TEST(ReplayScript, ReadsEveryCommandWithItsArguments) {
  Script s = ParseScript(
      "# a comment line\n"
      "screen 800 600\r\n"
      "layout jp\n"
      "start\n"
      "down shift CTRL a 7 f12 0x5b 65   # trailing comment\n"
      "up rbutton\n"
      "move -5 300\n"
      "tick\n"
      "tick 12\n"
      "wait 1500\n"
      "answer cancel\n"
      "answer ok \"\xE3\x83\xA1\xE3\x83\xA2 -x\"\n"
      "shell-result -3\n"
      "chdir-fails\n"
      "tray 4 double\n"
      "drop \"C:\\My Files\\a #1.txt\" b.txt\n"
      "button reload\n"
      "popup-click\n"
      "write CMD0 CMDLINE \"notepad.exe\"\n"
      "start-second\n"
      "close\n");
  EXPECT_EQ(s.screenWidth, 800);
  EXPECT_EQ(s.screenHeight, 600);
  EXPECT_EQ(s.layout, quib::sim::KeyboardLayout::Jp);
  ASSERT_EQ(s.steps.size(), 17u);
  EXPECT_EQ(s.steps[0].line, 5);
  auto& keys = std::get<KeysStep>(s.steps[0].action);
  EXPECT_TRUE(keys.down);
  EXPECT_EQ(keys.vks, (std::vector<std::int32_t>{0x10, 0x11, 'A', '7', 0x7B, 0x5B, 65}));
  EXPECT_EQ(std::get<KeysStep>(s.steps[1].action).vks, std::vector<std::int32_t>{2});
  EXPECT_EQ(std::get<MoveStep>(s.steps[2].action).x, -5);
  EXPECT_EQ(std::get<TickStep>(s.steps[3].action).count, 1);
  EXPECT_EQ(std::get<TickStep>(s.steps[4].action).count, 12);
  EXPECT_EQ(std::get<WaitStep>(s.steps[5].action).ms, 1500u);
  EXPECT_EQ(std::get<AnswerStep>(s.steps[6].action).answer, quib::BoxAnswer::Cancel);
  EXPECT_FALSE(std::get<AnswerStep>(s.steps[6].action).text);
  EXPECT_EQ(std::get<AnswerStep>(s.steps[7].action).text, quib::test::Sjis("メモ -x"));
  EXPECT_EQ(std::get<ShellResultStep>(s.steps[8].action).result, -3);
  EXPECT_EQ(std::get<TrayStep>(s.steps[10].action).click, TrayStep::Click::Double);
  EXPECT_EQ(std::get<DropStep>(s.steps[11].action).paths,
            (std::vector<std::string>{"C:\\My Files\\a #1.txt", "b.txt"}));
  EXPECT_EQ(std::get<ButtonStep>(s.steps[12].action).button, quib::ComponentId::Button15);
  EXPECT_EQ(std::get<WriteStep>(s.steps[14].action).value, "notepad.exe");
  EXPECT_TRUE(std::holds_alternative<CloseStep>(s.steps[16].action));
}

TEST(ReplayScript, MonitorsAndTheWindowInFront) {
  Script s = ParseScript(
      "monitors 0 0 1920 1080 1920 0 3200 720\n"
      "front vlc.exe 0 0 1920 1080\n"
      "front \"\xE3\x83\xA1\xE3\x83\xA2.exe\" -8 -8 1928 1088 titled\n"
      "FRONT None\n");
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(std::get<MonitorsStep>(s.steps[0].action).monitors,
            (std::vector<quib::Rect>{{0, 0, 1920, 1080}, {1920, 0, 3200, 720}}));
  const auto& full = std::get<FrontStep>(s.steps[1].action);
  EXPECT_EQ(full.program, "vlc.exe");
  EXPECT_EQ(full.bounds, (quib::Rect{0, 0, 1920, 1080}));
  EXPECT_FALSE(full.titled);
  const auto& titled = std::get<FrontStep>(s.steps[2].action);
  EXPECT_EQ(titled.program, quib::test::Sjis("メモ.exe"));
  EXPECT_TRUE(titled.titled);
  EXPECT_FALSE(std::get<FrontStep>(s.steps[3].action).program);
}

// As users write them: commands in any case, a byte-order mark, the key names HOTKEY takes.
TEST(ReplayScript, CommandsAndKeysAsUsersWriteThem) {
  Script s = ParseScript(
      "\xEF\xBB\xBFScreen 800 600\n"
      "DOWN Enter esc SPACE Del PgUp pgdn Home End Ins BkSp Tab Left up\n"
      "Tick 2\n");
  EXPECT_EQ(s.screenWidth, 800);
  ASSERT_EQ(s.steps.size(), 2u);
  EXPECT_EQ(std::get<KeysStep>(s.steps[0].action).vks,
            (std::vector<std::int32_t>{0x0D, 0x1B, 0x20, 0x2E, 0x21, 0x22, 0x24, 0x23, 0x2D, 0x08,
                                       0x09, 0x25, 0x26}));
  EXPECT_EQ(std::get<TickStep>(s.steps[1].action).count, 2);
}

// A message shows a word cut to a readable length: a 10 MB name is not echoed whole.
TEST(ReplayScript, AHugeWordIsShownCut) {
  try {
    ParseScript(std::string(10u << 20, 'x') + "\n");
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& e) {
    const std::string what = e.what();
    EXPECT_LT(what.size(), 200u);
    EXPECT_NE(what.find("(10485760 bytes)"), std::string::npos) << what;
  }
}

TEST(ReplayScript, DefaultsAndAnImplicitStart) {
  Script s = ParseScript("\n   \n# nothing but comments\ntick 2\n");
  EXPECT_EQ(s.screenWidth, 1024);
  EXPECT_EQ(s.screenHeight, 768);
  EXPECT_EQ(s.layout, quib::sim::KeyboardLayout::Us);
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.steps[0].line, 4);
}

TEST(ReplayScript, AMalformedLineIsNamedByItsNumber) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"tick\nscreen 800 600\n", 2, "screen must come before start"},
      {"start\nlayout us\n", 2, "layout must come before start"},
      {"start\nstart\n", 2, "already started"},
      {"jump 3\n", 1, "unknown command \"jump\""},
      {"\nmove 10\n", 2, "move takes 2 arguments"},
      {"tick 0\n", 1, "not a number from 1"},
      {"tick 2x\n", 1, "\"2x\" is not a number"},
      {"wait 10000001\n", 1, "not a number from 0 to 10000000"},
      {"down shift hyper\n", 1, "\"hyper\" is no key name"},
      {"down f25\n", 1, "\"f25\" is no key name"},
      {"up 256\n", 1, "no key name"},
      {"down\n", 1, "at least 1"},
      {"answer maybe\n", 1, "\"maybe\" is not ok|cancel"},
      {"tray 1 middle\n", 1, "is not left|right|double"},
      {"button cancel\n", 1, "is not ok|reload"},
      {"drop \"C:\\open\n", 1, "unclosed double quote"},
      {"write SYSTEM MODE\n", 1, "write takes 3 arguments"},
      {"answer ok \"\xF0\x9F\x98\x80\"\n", 1, "outside code page 932"},
      {"close now\n", 1, "close takes 0 arguments"},
      {"screen 16385 768\n", 1, "not a number from 1 to 16384"},
      {"write \"\" MODE 1\n", 1, "the section is empty"},
      {"write \"A]B\" MODE 1\n", 1, "section name cannot hold \"]\""},
      {"write SYSTEM \"\" 1\n", 1, "the key is empty"},
      {"write SYSTEM MODE=2 1\n", 1, "a key cannot hold \"=\""},
      {"write SYSTEM \"MO\rDE\" 1\n", 1, "a key cannot hold"},
      {"write SYSTEM MODE \"1\r[CMD0]\"\n", 1, "a value cannot hold a line break"},
      {"drop C:\\a\"b.txt\n", 1, "a double quote inside a word"},
      {"drop \"C:\\a b\"c.txt\n", 1, "a double quote inside a word"},
      {"monitors 0 0 100\n", 1, "monitors takes 4 to 64 arguments"},
      {"monitors 0 0 100 100 100 0 200\n", 1, "LEFT TOP RIGHT BOTTOM for each monitor"},
      {"monitors 10 0 100 100\n", 1, "the first monitor is the primary one, at 0 0"},
      {"front a.exe 0 0 0 10\n", 1, "the right and bottom must lie beyond the left and top"},
      {"front a.exe 0 0 10 10 maximised\n", 1, "is not titled|minimised|desktop"},
      {"front a.exe 0 0\n", 1, "front takes 5 to 6 arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      ParseScript(c.script);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_TRUE(std::string(e.what()).starts_with("line " + std::to_string(c.line) + ": "))
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace quibtool
