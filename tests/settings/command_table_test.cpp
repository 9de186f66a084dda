/*
 * Checks how settings text becomes the command table and what is read from the file again
 * afterwards. The table tests load text through the fixture and compare q.commands, which keeps
 * its state between loads, so a second load can show leftovers of the first. The launch-field and
 * run-position tests rewrite Quib.Ini without loading it again, so the functions they call must go
 * to the file themselves.
 */
#include "settings/command_table.h"

#include <gtest/gtest.h>

#include "load_fixture.h"

namespace quib {
namespace {

using test::Sjis;

class CommandTableTest : public test::LoadFixture {
 protected:
  std::vector<int> Slots() const {
    return std::vector<int>(q.commands.PositionSlots, q.commands.PositionSlots + 8);
  }
  // The order is HotKey, Ctrl, Shift, Alt.
  std::vector<int> States(int n) const {
    const CommandEntry& e = q.commands.entries[n];
    return {e.HotKey, e.ModifierStates[0], e.ModifierStates[1], e.ModifierStates[2]};
  }
};

// A section counts when CMDLINE or DISCRIPTION has text; ACTCODE alone does not keep the table
// going. The first gap ends it: without CMD2 the count is 2 and CMD3 is ignored. Section names
// match in either case, but CMD01 is not CMD1.
TEST_F(CommandTableTest, TableEndsAtTheFirstEmptySection) {
  const struct {
    const char* file;
    int count;
  } cases[] = {
      {"", 0},
      {"[CMD0]\n[CMD1]\nCMDLINE=b\n", 0},
      {"[CMD0]\nCMDLINE=a\n[CMD1]\nDISCRIPTION=b\n[CMD3]\nCMDLINE=d\n", 2},
      {"[CMD0]\nCMDLINE=a\n[CMD1]\nDISCRIPTION=\nCMDLINE=\nACTCODE=lr\n[CMD2]\nCMDLINE=c\n", 1},
      {"[cmd0]\ncmdline=a\n[CMD01]\nCMDLINE=b\n", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Load(c.file), "");
    EXPECT_EQ(q.commands.CommandCount, c.count) << c.file;
  }
  std::string all;
  for (int n = 0; n < 100; ++n) all += "[" + CommandSection(n) + "]\nCMDLINE=x\n";
  // The counter runs on across loads, so only the difference belongs to the load below.
  const std::uint64_t opens = sim.settingsOpens();
  Load(all);
  EXPECT_EQ(q.commands.CommandCount, 100);
  EXPECT_EQ(sim.settingsOpens() - opens, 1u);  // one read of the file for the whole load
}

TEST_F(CommandTableTest, EntryTextsAndTheirDefaultsAndCuts) {
  const std::string fifty = Sjis("メモ帳") + std::string(44, 'd');
  Load(
      "[CMD0]\nCMDLINE=a.exe\n"
      "[CMD1]\nDISCRIPTION=\nCMDLINE=b\nACTCODE=\n"
      "[CMD2]\nDISCRIPTION=" +
      fifty + "\nACTCODE=" + std::string(41, 'l') +
      "\n"
      "[CMD3]\nDISCRIPTION=" +
      std::string(39, 'e') + Sjis("ア") + "\nACTCODE=lrL\n");
  const auto& e = q.commands.entries;
  // A missing key gives the default text, while a key present with no value stays empty, as entry
  // 1 shows.
  EXPECT_EQ(e[0].DISCRIPTION, Sjis("<ﾀｲﾄﾙ未登録>"));
  EXPECT_EQ(e[0].ACTCODE, "NONE");
  EXPECT_EQ(e[1].DISCRIPTION, "");
  EXPECT_EQ(e[1].ACTCODE, "");
  EXPECT_EQ(e[2].DISCRIPTION, fifty.substr(0, 40));
  EXPECT_EQ(e[2].ACTCODE, std::string(40, 'l'));
  // Cut after 40 bytes even inside a double-byte character.
  EXPECT_EQ(e[3].DISCRIPTION, std::string(39, 'e') + "\x83");
  EXPECT_EQ(e[3].ACTCODE, "lrL");
}

// DISPLAYPOS 1 to 8 fills the slot one below it, and 999 marks a free slot. Commands 2 and 5 both
// ask for 3, so slot 2 keeps command 2. The values 0, 9, 10 and 2x claim nothing, while the quoted
// 1 is accepted and puts command 6 in slot 0.
TEST_F(CommandTableTest, PositionSlotsTakeTheLowestCommand) {
  Load(
      "[CMD0]\nCMDLINE=a\nDISPLAYPOS=0\n[CMD1]\nCMDLINE=a\nDISPLAYPOS=9\n"
      "[CMD2]\nCMDLINE=a\nDISPLAYPOS=3\n[CMD3]\nCMDLINE=a\nDISPLAYPOS=10\n"
      "[CMD4]\nCMDLINE=a\nDISPLAYPOS=8\n[CMD5]\nCMDLINE=a\nDISPLAYPOS=3\n"
      "[CMD6]\nCMDLINE=a\nDISPLAYPOS=\"1\"\n[CMD7]\nCMDLINE=a\nDISPLAYPOS= 2x\n");
  EXPECT_EQ(Slots(), (std::vector<int>{6, 999, 2, 999, 999, 999, 999, 4}));
  // A reload rewrites every slot.
  Load("[CMD0]\nCMDLINE=a\nDISPLAYPOS=5\n");
  EXPECT_EQ(Slots(), (std::vector<int>{999, 999, 999, 999, 0, 999, 999, 999}));
}

// A text that yields no key gives 999 with the three modifiers up, even if it names a modifier, as
// "Ctrl+" does.
TEST_F(CommandTableTest, HotKeysAndTheirModifierRequirements) {
  const struct {
    const char* hotKey;
    std::vector<int> states;  // HotKey, then Ctrl, Shift, Alt: 0 held, 1 up
  } cases[] = {
      {"Ctrl+Shift+Alt+A", {65, 0, 0, 0}},
      {"Ctrl+Shift+B", {66, 0, 0, 1}},
      {"ctrl+alt+a", {65, 0, 1, 0}},
      {"^C", {67, 0, 1, 1}},
      {"Shift+Alt+D", {68, 1, 0, 0}},
      {"Alt+E", {69, 1, 1, 0}},
      {"Shift+F5", {116, 1, 0, 1}},
      {"F5", {116, 1, 1, 1}},
      {"^!a", {999, 1, 1, 1}},
      {"Ctrl+", {999, 1, 1, 1}},
      {"", {999, 1, 1, 1}},
  };
  std::string file;
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    file += "[CMD" + std::to_string(n) + "]\nCMDLINE=x\nHOTKEY=" + cases[n].hotKey + "\n";
  }
  Load(file);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    EXPECT_EQ(States(static_cast<int>(n)), cases[n].states) << cases[n].hotKey;
    const CommandEntry& e = q.commands.entries[n];
    // The virtual keys of Ctrl, Shift and Alt, in the order of the states; they are the same even
    // without a hot key.
    EXPECT_EQ(std::vector<int>(e.ModifierKeys, e.ModifierKeys + 3), (std::vector<int>{17, 16, 18}));
  }
}

TEST_F(CommandTableTest, ReloadWritesEveryRequirementAndEmptiesEntriesPastTheTable) {
  Load("[CMD0]\nCMDLINE=x\nHOTKEY=Ctrl+A\n[CMD1]\nCMDLINE=y\nACTCODE=lr\nHOTKEY=Alt+B\n");
  ASSERT_EQ(States(0), (std::vector<int>{65, 0, 1, 1}));
  // Shift alone does not inherit the Ctrl+A requirements of the earlier load.
  Load("[CMD0]\nCMDLINE=x\nHOTKEY=Shift+F5\n");
  EXPECT_EQ(States(0), (std::vector<int>{116, 1, 0, 1}));
  EXPECT_EQ(q.commands.CommandCount, 1);
  // An entry past the table is zeroed, which differs from a loaded command without a hot key:
  // HotKey is 0 here, not 999.
  const CommandEntry& removed = q.commands.entries[1];
  EXPECT_EQ(removed.ACTCODE, "");
  EXPECT_EQ(removed.DISCRIPTION, "");
  EXPECT_EQ(States(1), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(removed.ModifierKeys[0], 0);
}

// The show names match only in upper case: sw_showminimized falls back to 5, as an empty or
// unlisted name does. Quotes around a value are dropped first.
TEST_F(CommandTableTest, ReadLaunchFieldsReadsTheFileAtEveryCall) {
  Load("[CMD0]\nCMDLINE=old.exe\n");
  const struct {
    const char* show;
    int expected;
  } shows[] = {{"SW_SHOW", 5},       {"SW_SHOWMAXIMIZED", 3},    {"SW_SHOWMINIMIZED", 2},
               {"sw_show", 5},       {"sw_showminimized", 5},    {"", 5},
               {"SW_SHOWNORMAL", 5}, {"\"SW_SHOWMAXIMIZED\"", 3}};
  for (const auto& s : shows) {
    folder.Write("Quib.Ini", std::string("[CMD0]\nCMDLINE=new.exe\nCMDSHOW=") + s.show +
                                 "\nOPTION=-a b\nWORKDIR=C:\\w\n");
    ReadLaunchFields(q, 0);
    EXPECT_EQ(q.launch.showCommand, s.expected) << s.show;
  }
  EXPECT_EQ(q.launch.commandLine, "new.exe");
  EXPECT_EQ(q.launch.options, "-a b");
  EXPECT_EQ(q.launch.workFolder, "C:\\w");
  // Command 7 has no section, so the values left by command 0 must give way to empty texts and 5.
  ReadLaunchFields(q, 7);
  EXPECT_EQ(q.launch.commandLine, "");
  EXPECT_EQ(q.launch.showCommand, 5);
  EXPECT_EQ(q.launch.options, "");
  EXPECT_EQ(q.launch.workFolder, "");
}

// RUNPOS holds one digit per cell of a 3 x 3 grid, row by row; a 0 at the start point's cell gives
// 0. Point (500, 300) lies in the middle cell, index 4, so "1111011" gives 0 but "0" is too short
// and gives 1. A point exactly on a dividing line, such as x = 341, gives 1 even without the key.
// Points off the screen count to the nearest outer cell.
TEST_F(CommandTableTest, CheckRunPosCellsAndLines) {
  // 1024 x 768: w = 341, h = 256.
  const struct {
    const char* runPos;  // nullptr: no RUNPOS key
    Point start;
    int expected;
  } cases[] = {
      {nullptr, {10, 10}, 0},
      {nullptr, {341, 100}, 1},
      {nullptr, {100, 256}, 1},
      {nullptr, {682, 512}, 1},
      {nullptr, {1023, 767}, 0},
      {"111111111", {10, 10}, 1},
      {"011111111", {10, 10}, 0},
      {"011111111", {342, 10}, 1},
      {"0", {10, 10}, 0},
      {"0", {500, 300}, 1},
      {"1111011", {500, 300}, 0},
      {"111101111", {342, 257}, 0},
      {"111101111", {681, 511}, 0},
      {"111111110", {683, 513}, 0},
      {"111111110", {-5, 900}, 1},
      {"000000000", {-5, -5}, 0},
      {"", {10, 10}, 1},
      {"xxxxxxxxx", {10, 10}, 1},
      {"111111110", {2000, 2000}, 0},
  };
  for (const auto& c : cases) {
    std::string file = "[CMD4]\nCMDLINE=x\n";
    if (c.runPos) file += std::string("RUNPOS=") + c.runPos + "\n";
    folder.Write("Quib.Ini", file);
    q.engine.PathStart = c.start;
    EXPECT_EQ(CheckRunPos(q, 4), c.expected)
        << (c.runPos ? c.runPos : "(none)") << " at " << c.start.x << "," << c.start.y;
  }
  // The screen is read at the call.
  sim.SetScreenSize(300, 300);
  folder.Write("Quib.Ini", "[CMD4]\nRUNPOS=111101111\n");
  // With cells of 100 this is the middle cell, whose digit is 0; at 1024 x 768 it would be the
  // first cell and give 1.
  q.engine.PathStart = {150, 150};
  EXPECT_EQ(CheckRunPos(q, 4), 0);
}

}  // namespace
}  // namespace quib
