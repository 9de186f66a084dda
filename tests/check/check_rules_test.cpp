#include "check/check_rules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/portable/posix_files.h"
#include "support/check_environment.h"
#include "support/sjis.h"

namespace quib::check {
namespace {

using quib::test::Sjis;

// Findings other than the explanations of what loads.
std::vector<Finding> Problems(const std::string& ini) {
  std::vector<Finding> problems;
  for (Finding& f : test::Check(ini)) {
    if (f.severity != Severity::Info) problems.push_back(std::move(f));
  }
  return problems;
}

// A command that loads and can be started, to hang the case's lines on.
const std::string kCmd0 = "[CMD0]\r\nCMDLINE=a.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n";

// A command for every program and one limited by PROGRAMS never clash: the limited one wins over
// its programs and gives way elsewhere. Nor do two limited to different programs.
TEST(CheckRules, LimitedCommandsClashOnlyWhereTheyShareAProgram) {
  const std::string both =
      "ACTCODE=lr\r\nRUNPOS=111111111\r\nHOTKEY=Ctrl+Alt+A\r\nDISPLAYPOS=3\r\n";
  const std::string ini = "[SYSTEM]\r\nTRIGGER3=1\r\n[CMD0]\r\nCMDLINE=a.exe\r\n" + both +
                          "[CMD1]\r\nCMDLINE=b.exe\r\nPROGRAMS=notepad.exe\r\n" + both +
                          "[CMD2]\r\nCMDLINE=c.exe\r\nPROGRAMS=calc.exe\r\n" + both;
  for (const Finding& f : Problems(ini)) ADD_FAILURE() << f.code << " " << f.message;
  bool said = false;
  for (const Finding& f : test::Check(ini)) {
    if (f.code == "command" && f.section == "CMD1") {
      said = true;
      EXPECT_NE(f.message.find("right button at the top-right corner"), std::string::npos)
          << f.message;
      EXPECT_NE(f.message.find("while \"notepad.exe\" is in front"), std::string::npos)
          << f.message;
    }
  }
  EXPECT_TRUE(said);
}

// The position counts characters as the user sees them: a double-byte one is one.
TEST(CheckRules, AnUnreadableKeySequenceIsNamedWithItsPosition) {
  struct Case {
    std::string keys;
    const char* said;
  };
  const Case cases[] = {
      {Sjis("あ%{LEFTT}"), "at character 3: no key has the name"},
      {"^{LEFT", "at character 2: the \"{\" is never closed"},
      {"+(ab", "at character 2: the \"(\" is never closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<Finding> problems = Problems(kCmd0 + "SENDKEYS=" + c.keys + "\r\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].code, "sendkeys-unreadable");
    EXPECT_NE(problems[0].message.find(c.said), std::string::npos) << problems[0].message;
  }
  EXPECT_TRUE(Problems(kCmd0 + "SENDKEYS=%{LEFT}\r\n").empty());
}

TEST(CheckRules, EachCodeOnAFileThatShowsIt) {
  struct Case {
    std::string ini;
    Severity severity;
    std::string code, section, key;
  };
  const Case cases[] = {
      {"[SYSTEM]\r\nMODE=256\r\n", Severity::Error, "range-error", "SYSTEM", "MODE"},
      {"[SYSTEM]\r\nWinService3=-1\r\n", Severity::Error, "range-error", "SYSTEM", "WinService3"},
      {"[SYSTEM]\r\nINTERVAL=-1\r\n", Severity::Error, "range-error-after-commands", "SYSTEM",
       "INTERVAL"},
      {"[SYSTEM]\r\nTRIGGER2=256\r\n", Severity::Warning, "low-bits-kept", "SYSTEM", "TRIGGER2"},
      {"[SYSTEM]\r\nNUTRAL=0x5\r\n", Severity::Error, "not-integer", "SYSTEM", "NUTRAL"},
      {"[SYSTEM]\r\nNUTRAL=\r\n", Severity::Error, "not-integer", "SYSTEM", "NUTRAL"},
      {"[SYSTEM]\r\nINTERVAL=30ms\r\n", Severity::Warning, "malformed-integer", "SYSTEM",
       "INTERVAL"},
      {"[SYSTEM]\r\nDISCRIPTION=x\r\n", Severity::Warning, "unknown-key", "SYSTEM", "DISCRIPTION"},
      {kCmd0 + "DESCRIPTION=x\r\n", Severity::Warning, "unknown-key", "CMD0", "DESCRIPTION"},
      {kCmd0 + "[CMD2]\r\nCMDLINE=b.exe\r\n", Severity::Warning, "unreachable-section", "CMD2", ""},
      {kCmd0 + "[CMD1]\r\nCMDLINE=b.exe\r\nACTCODE=lrLRlrLRlr\r\n", Severity::Warning,
       "actcode-never-matches", "CMD1", "ACTCODE"},
      {kCmd0 + "[CMD1]\r\nCMDLINE=b.exe\r\nACTCODE=lx\r\n", Severity::Warning,
       "actcode-never-matches", "CMD1", "ACTCODE"},
      {kCmd0 + "[CMD1]\r\nCMDLINE=b.exe\r\nACTCODE=lrr\r\n", Severity::Warning,
       "actcode-never-matches", "CMD1", "ACTCODE"},
      {kCmd0 + "[CMD1]\r\nCMDLINE=b.exe\r\nACTCODE=lr\r\nRUNPOS=011111111\r\n", Severity::Warning,
       "actcode-shadowed", "CMD1", "ACTCODE"},
      {"[SYSTEM]\r\nMODE=1\r\n" + kCmd0 +
           "[CMD1]\r\nCMDLINE=b.exe\r\nACTCODE=lr\r\n"
           "RUNPOS=1\r\n",
       Severity::Info, "actcode-after-cancel", "CMD1", "ACTCODE"},
      {"[CMD0]\r\nCMDLINE=a.exe\r\nACTCODE=lr\r\n", Severity::Warning, "runpos-refuses-all", "CMD0",
       "RUNPOS"},
      {kCmd0 + "HOTKEY=^!a\r\n", Severity::Warning, "hotkey-invalid", "CMD0", "HOTKEY"},
      {kCmd0 + "PALETTE=19\r\n", Severity::Warning, "palette-stray", "CMD0", "PALETTE"},
      {kCmd0 + "PALETTE=1 3\r\n", Severity::Warning, "palette-stray", "CMD0", "PALETTE"},
      {kCmd0 + "HOTKEY=Shift+F5\r\n", Severity::Warning, "hotkey-no-modifier", "CMD0", "HOTKEY"},
      {kCmd0 + "HOTKEY=ctrl+alt+a\r\n[CMD1]\r\nCMDLINE=b.exe\r\nHOTKEY=Ctrl+Alt+A\r\n",
       Severity::Warning, "hotkey-duplicate", "CMD1", "HOTKEY"},
      {kCmd0 + "DISPLAYPOS=9\r\n", Severity::Warning, "displaypos-invalid", "CMD0", "DISPLAYPOS"},
      {kCmd0 + "DISPLAYPOS=3\r\n[CMD1]\r\nCMDLINE=b.exe\r\nDISPLAYPOS=3\r\n", Severity::Warning,
       "displaypos-shadowed", "CMD1", "DISPLAYPOS"},
      {"[CMD0]\r\nCMDLINE=a.exe\r\n", Severity::Warning, "entry0-none", "CMD0", "ACTCODE"},
      {"[SYSTEM]\r\nRUN=on\r\n", Severity::Warning, "switch-case", "SYSTEM", "RUN"},
      {kCmd0 + "CMDSHOW=sw_showmaximized\r\n", Severity::Warning, "switch-case", "CMD0", "CMDSHOW"},
      {"[SYSTEM]\r\nINTERVAL=0\r\n", Severity::Warning, "interval-zero", "SYSTEM", "INTERVAL"},
      {"[SYSTEM]\r\nEXCLUDEPROGRAMS=a.exe;C:\\Games\\game.exe\r\n", Severity::Error,
       "program-name-path", "SYSTEM", "EXCLUDEPROGRAMS"},
      {"[SYSTEM]\r\nEXCLUDEPROGRAMS=game?.exe\r\n", Severity::Error, "program-name-invalid",
       "SYSTEM", "EXCLUDEPROGRAMS"},
      {"[SYSTEM]\r\nEXCLUDEPROGRAMS=game\r\n", Severity::Warning, "program-name-no-extension",
       "SYSTEM", "EXCLUDEPROGRAMS"},
      {"[SYSTEM]\r\nMONITORS=2\r\n", Severity::Warning, "choice-unknown", "SYSTEM", "MONITORS"},
      {"[SYSTEM]\r\nFULLSCREENOFF=2\r\n", Severity::Warning, "switch-value", "SYSTEM",
       "FULLSCREENOFF"},
      {"[SYSTEM]\r\nNUTRAL=0\r\n", Severity::Warning, "nutral-below-one", "SYSTEM", "NUTRAL"},
      {"[SYSTEM]\r\nSELECTKEY=16\r\n", Severity::Warning, "value-ignored", "SYSTEM", "SELECTKEY"},
      {"[SYSTEM]\r\nTRIGGER4=1\r\nWINSELECTKEY=1\r\n", Severity::Warning, "same-chords", "SYSTEM",
       "WINSELECTKEY"},
      {kCmd0 + "DISCRIPTION=" + std::string(41, 'd') + "\r\n", Severity::Warning, "value-truncated",
       "CMD0", "DISCRIPTION"},
      {kCmd0 + "OPTION=" + std::string(1024, 'o') + "\r\n", Severity::Warning, "value-truncated",
       "CMD0", "OPTION"},
      {"[CMD0]\r\nCMDLINE=C:\\" + std::string(300, 'p') + ".exe\r\nACTCODE=lr\r\n",
       Severity::Warning, "path-too-long", "CMD0", "CMDLINE"},
      {kCmd0 + "WORKDIR=D:\\" + std::string(300, 'w') + "\r\n", Severity::Warning, "path-too-long",
       "CMD0", "WORKDIR"},
      {kCmd0 + "[CMD1]\r\nCMDLINE=b.exe\r\n[CMD2]\r\nCMDLINE=c.exe\r\nACTCODE=rl\r\n",
       Severity::Warning, "actcode-after-none", "CMD2", "ACTCODE"},
      {"[SYSTEM]\r\nTRIGGER3=0\r\n" + kCmd0 + "DISPLAYPOS=1\r\n", Severity::Warning, "trigger-off",
       "SYSTEM", "TRIGGER3"},
      {"[SYSTEM]\r\nTRIGGER1=2\r\n", Severity::Warning, "switch-value", "SYSTEM", "TRIGGER1"},
      {"[SYSTEM]\r\nWinService1=18\r\n", Severity::Warning, "choice-unknown", "SYSTEM",
       "WinService1"},
      {"[SYSTEM]\r\nMODE=4\r\n", Severity::Warning, "choice-unknown", "SYSTEM", "MODE"},
      {"[SETUP]\r\nMODE=1\r\n", Severity::Warning, "unknown-section", "SETUP", ""},
      {"[SYSTEM]\r\nNUTRAL=-3\r\n", Severity::Warning, "nutral-negative", "SYSTEM", "NUTRAL"},
      {"[SYSTEM]\r\nRUNX1=-2147483648\r\n", Severity::Warning, "integer-out-of-range", "SYSTEM",
       "RUNX1"},
      {"[SYSTEM]\r\nINTERVAL=5000\r\n", Severity::Warning, "interval-long", "SYSTEM", "INTERVAL"},
      {"[SYSTEM]\r\nRUN=ON\r\nRUNX1=800\r\nRUNX2=200\r\n", Severity::Warning, "run-region-empty",
       "SYSTEM", "RUNX2"},
      {"[SYSTEM]\r\nRUN=ON\r\nRUNY1=500\r\nRUNY2=499\r\n", Severity::Warning, "run-region-empty",
       "SYSTEM", "RUNY2"},
      {"[SYSTEM]\r\nTRIGGER3=1\r\nSELECTKEY=4\r\n", Severity::Warning, "chord-right-button",
       "SYSTEM", "SELECTKEY"},
      {"[SYSTEM]\r\nTRIGGER3=1\r\nTRIGGER4=1\r\nWINSELECTKEY=14\r\n", Severity::Warning,
       "chord-right-button", "SYSTEM", "WINSELECTKEY"},
      {"; only a comment\r\n[OPTIONS]\r\n", Severity::Warning, "nothing-read", "", ""},
      {kCmd0 + "PROGRAMS=a.exe;C:\\Tools\\b.exe\r\n", Severity::Error, "program-name-path", "CMD0",
       "PROGRAMS"},
      {kCmd0 + "PROGRAMS=*.exe\r\n", Severity::Error, "program-name-invalid", "CMD0", "PROGRAMS"},
      {kCmd0 + "PROGRAMS=" + std::string(300, 'n') + ".exe\r\n", Severity::Error,
       "program-name-invalid", "CMD0", "PROGRAMS"},
      {kCmd0 + "PROGRAMS=notepad\r\n", Severity::Warning, "program-name-no-extension", "CMD0",
       "PROGRAMS"},
      {kCmd0 + "PROGRAMS=a.exe;;b.exe\r\n", Severity::Warning, "program-name-empty", "CMD0",
       "PROGRAMS"},
      {kCmd0 + "PROGRAMS= ; \r\n", Severity::Warning, "program-name-empty", "CMD0", "PROGRAMS"},
      {kCmd0 + "SENDKEYS=%{LEFTT}\r\n", Severity::Warning, "sendkeys-unreadable", "CMD0",
       "SENDKEYS"},
      {kCmd0 + "PROGRAMS=a.exe\r\n[CMD1]\r\nCMDLINE=b.exe\r\nACTCODE=lr\r\nRUNPOS=011111111\r\n"
               "PROGRAMS=A.EXE;b.exe\r\n",
       Severity::Warning, "programs-same-trigger", "CMD1", "ACTCODE"},
      {kCmd0 + "HOTKEY=Ctrl+Alt+A\r\nPROGRAMS=a.exe\r\n[CMD1]\r\nCMDLINE=b.exe\r\n"
               "HOTKEY=ctrl+alt+a\r\nPROGRAMS=a.exe\r\n",
       Severity::Warning, "programs-same-trigger", "CMD1", "HOTKEY"},
      {kCmd0 + "DISPLAYPOS=3\r\nPROGRAMS=a.exe\r\n[CMD1]\r\nCMDLINE=b.exe\r\nDISPLAYPOS=3\r\n"
               "PROGRAMS=a.exe\r\n",
       Severity::Warning, "programs-same-trigger", "CMD1", "DISPLAYPOS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    std::vector<Finding> findings = test::Check(c.ini);
    bool found = false;
    for (const Finding& f : findings) {
      if (f.code != c.code || (!c.section.empty() && f.section != c.section)) continue;
      found = true;
      EXPECT_EQ(f.severity, c.severity);
      EXPECT_EQ(f.key, c.key);
      EXPECT_FALSE(f.message.empty());
    }
    EXPECT_TRUE(found) << c.code;
  }
}

// What is right as it stands draws no warning.
TEST(CheckRules, NoWarningWhereTheSettingDoesWhatItSays) {
  const std::string cases[] = {
      "[SYSTEM]\r\nTRIGGER1=0\r\nTRIGGER4=0\r\n[CMD0]\r\nCMDLINE=a.exe\r\nHOTKEY=Ctrl+Alt+A\r\n",
      "[SYSTEM]\r\nRUNX1=800\r\nRUNX2=200\r\n" + kCmd0,  // RUN is off: no region at all
      "[SYSTEM]\r\nRUN=ON\r\nRUNX1=200\r\nRUNX2=200\r\n" + kCmd0,
      "[SYSTEM]\r\nSELECTKEY=4\r\n" + kCmd0,  // TRIGGER3 is off
      "[SYSTEM]\r\nTRIGGER3=1\r\nTRIGGER1=0\r\nSELECTKEY=4\r\n" + kCmd0,
      "[SYSTEM]\r\nINTERVAL=3000\r\nNUTRAL=7\r\nRUNX1=-2147483647\r\n" + kCmd0,
      // "ソ" ends in the byte of "\\": a name, not a path.
      "[SYSTEM]\r\nFULLSCREENOFF=1\r\nMONITORS=1\r\nEXCLUDEPROGRAMS= game.exe ;;" + Sjis("ソフト") +
          ".EXE;\r\n" + kCmd0,
      "[SYSTEM]\r\n",
  };
  for (const std::string& ini : cases) {
    std::vector<std::string> codes;
    for (const Finding& f : Problems(ini)) {
      if (f.code != "trigger-off") codes.push_back(f.code);
    }
    EXPECT_EQ(codes, std::vector<std::string>{}) << ini;
  }
}

TEST(CheckRules, TextsSayWhatTheProgramDoes) {
  auto message = [](const std::string& ini, const std::string& code) {
    for (const Finding& f : test::Check(ini)) {
      if (f.code == code) return f.message;
    }
    return std::string("<none>");
  };
  EXPECT_EQ(message("[SYSTEM]\r\nNUTRAL=five\r\n", "not-integer"),
            "\"five\" is not a whole number (the 0x form is not accepted here): the load ends "
            "with \"'five' は整数ではありません\" after the commands are loaded, and at start-up "
            "the engine stays off");
  EXPECT_EQ(message("[SYSTEM]\r\nNUTRAL=-1\r\n", "nutral-negative"),
            "-1 is negative: the neutral square then covers the whole gesture, so every trace is "
            "empty and no gesture starts a command or a window service");
  EXPECT_EQ(message("[SYSTEM]\r\nRUNX1=-2147483648\r\n", "integer-out-of-range"),
            "\"-2147483648\" is outside the integers the program reads, -2147483647 to "
            "2147483647, so the default 0 is used");
  EXPECT_EQ(message("[SYSTEM]\r\nWINSELECTKEY=9\r\nTRIGGER4=1\r\n" + kCmd0, "chord"),
            "a command gesture is drawn with Shift+Ctrl (1) held");
}

// A range error stops the load before the commands: the summary says none loads, and why.
TEST(CheckRules, WhenTheLoadStopsTheSummarySaysNoCommandLoads) {
  std::vector<Finding> findings =
      test::Check("[SYSTEM]\r\nSYSTEMICON=300\r\n" + kCmd0 + "[CMD1]\r\nCMDLINE=b.exe\r\n");
  ASSERT_FALSE(findings.empty());
  const Finding* table = nullptr;
  for (const Finding& f : findings) {
    if (f.code == "table") table = &f;
    EXPECT_NE(f.code, "chord");
  }
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->message,
            "no command loads: the load stops at [SYSTEM] SYSTEMICON with \"範囲ﾁｪｯｸｴﾗｰ\", "
            "before the command sections, and the engine stays off");
}

// Each unknown name is compared only with known names of about its length, and shown cut.
TEST(CheckRules, AHugeKeyNameIsCheckedAtOnceAndShownCut) {
  const std::string name(10u << 20, 'K');
  std::vector<Finding> findings = Problems("[SYSTEM]\r\n" + name + "=1\r\nMODEE=1\r\n");
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].code, "unknown-key");
  EXPECT_LT(findings[0].key.size(), 100u);
  EXPECT_LT(findings[0].message.size(), 200u);
  EXPECT_NE(findings[0].message.find("(10485760 bytes)"), std::string::npos);
  EXPECT_NE(findings[1].message.find("did you mean MODE?"), std::string::npos)
      << findings[1].message;
}

TEST(CheckRules, CMD99CanHaveNeitherIconNorHotKey) {
  std::string ini = "[SYSTEM]\r\nTRIGGER5=1\r\n";
  for (int n = 0; n < 100; ++n) {
    ini += "[CMD" + std::to_string(n) + "]\r\nCMDLINE=x.exe\r\nACTCODE=lr\r\nRUNPOS=1\r\n";
  }
  ini += "TASKTRAY=ON\r\nHOTKEY=Ctrl+Alt+Z\r\n";
  std::vector<std::string> codes;
  for (const Finding& f : Problems(ini)) {
    if (f.section == "CMD99") codes.push_back(f.code);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"actcode-shadowed", "tray-no-icon", "hotkey-cmd99"}));
}

TEST(CheckRules, MessagesQuoteSettingTextsInUtf8AndExplainTheLoad) {
  std::string ini = Sjis(
      "[CMD0]\r\nDISCRIPTION=メモ帳\r\nCMDLINE=notepad.exe\r\nACTCODE=lr\r\n"
      "RUNPOS=000111111\r\nHOTKEY=Ctrl+F9\r\n");
  std::vector<Finding> findings = test::Check(ini);
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0].code, "table");
  EXPECT_EQ(findings[0].message, "1 command loads (CMD0 to CMD0)");
  EXPECT_EQ(findings[1].code, "chord");
  EXPECT_EQ(findings[1].message, "a command gesture is drawn with Shift+Ctrl (1) held");
  EXPECT_EQ(findings[2].code, "command");
  EXPECT_EQ(findings[2].message,
            "\"メモ帳\" starts by gesture \"lr\" from cells 4,5,6,7,8,9, hot key \"Ctrl+F9\"");
}

TEST(CheckRules, AHotKeyWithoutCtrlOrAltStillStartsItsCommand) {
  std::vector<Finding> findings = test::Check(
      "[CMD0]\r\nCMDLINE=a.exe\r\nHOTKEY=F5\r\n[CMD1]\r\nCMDLINE=b.exe\r\nHOTKEY=Shift+F6\r\n"
      "[CMD2]\r\nCMDLINE=c.exe\r\nHOTKEY=f5\r\n");
  std::vector<std::string> lines;
  for (const Finding& f : findings) {
    if (f.code != "entry0-none") lines.push_back(f.section + " " + f.code + ": " + f.message);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       " table: 3 commands load (CMD0 to CMD2)",
                       " chord: a command gesture is drawn with Shift+Ctrl (1) held",
                       "CMD0 hotkey-no-modifier: \"F5\" has neither Ctrl nor Alt: it fires "
                       "whenever that key is pressed in any program, even while typing",
                       "CMD0 command: \"<ﾀｲﾄﾙ未登録>\" starts by hot key \"F5\"",
                       "CMD1 hotkey-no-modifier: \"Shift+F6\" has neither Ctrl nor Alt: it fires "
                       "whenever that key is pressed with Shift in any program, even while typing",
                       "CMD1 command: \"<ﾀｲﾄﾙ未登録>\" starts by hot key \"Shift+F6\"",
                       "CMD2 hotkey-no-modifier: \"f5\" has neither Ctrl nor Alt: it fires "
                       "whenever that key is pressed in any program, even while typing",
                       "CMD2 hotkey-duplicate: \"f5\" is also the hot key of CMD0: both start, "
                       "again on every tick while the keys are held",
                       "CMD2 command: \"<ﾀｲﾄﾙ未登録>\" starts by hot key \"f5\""}));
}

// Hot keys are read with the names of the user's keyboard, as the program reads them: on a
// Japanese one "@" has a key of its own and "`" is Shift+@.
TEST(CheckRules, HotKeysAreReadOnTheKeyboardLayoutPassedIn) {
  auto invalid = [](const std::string& hotkey, sim::KeyboardLayout layout) {
    for (const Finding& f : test::Check(kCmd0 + "HOTKEY=" + hotkey + "\r\n", layout)) {
      if (f.code == "hotkey-invalid") return true;
    }
    return false;
  };
  EXPECT_FALSE(invalid("Ctrl+@", sim::KeyboardLayout::Jp));
  EXPECT_TRUE(invalid("Ctrl+`", sim::KeyboardLayout::Jp));
  EXPECT_FALSE(invalid("Ctrl+:", sim::KeyboardLayout::Jp));
  EXPECT_TRUE(invalid("Ctrl+@", sim::KeyboardLayout::Us));
  EXPECT_FALSE(invalid("Ctrl+`", sim::KeyboardLayout::Us));
}

TEST(CheckRules, PalettePagesInAnyOrderAreAWayToStartTheCommand) {
  std::vector<Finding> findings =
      test::Check("[CMD0]\r\nDISCRIPTION=a\r\nCMDLINE=a.exe\r\nPALETTE=31\r\n");
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings.back().code, "command");
  EXPECT_EQ(findings.back().message, "\"a\" starts by palette page 1,3");
  for (const Finding& f : findings) EXPECT_NE(f.code, "palette-stray");
}

TEST(CheckRules, UnderModeOneAShadowedGestureStillStartsAfterCancel) {
  std::vector<Finding> findings = test::Check(
      "[SYSTEM]\r\nMODE=1\r\n[CMD0]\r\nCMDLINE=a.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n"
      "[CMD1]\r\nDISCRIPTION=b\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n");
  ASSERT_FALSE(findings.empty());
  EXPECT_EQ(findings.back().code, "command");
  EXPECT_EQ(findings.back().message,
            "\"b\" starts by gesture \"lr\" after Cancel in CMD0's question");
}

// A trace is looked up cell by cell, as the dispatcher looks it up: earlier commands that take
// every cell of a later one between them hide it as one that takes them all would, and a
// command hidden over one of its programs still starts over the others.
TEST(CheckRules, AGestureHiddenCellByCellOrOverOneProgramIsSaidSo) {
  auto command = [](int n, const std::string& runpos, const std::string& programs) {
    return "[CMD" + std::to_string(n) + "]\r\nDISCRIPTION=c\r\nACTCODE=lr\r\nRUNPOS=" + runpos +
           "\r\nPROGRAMS=" + programs + "\r\n";
  };
  struct Case {
    std::string ini;
    std::vector<std::string> cmd2;  // CMD2's findings
  };
  const Case cases[] = {
      {command(0, "111100000", "") + command(1, "000011111", "") + command(2, "111111111", ""),
       {"actcode-shadowed: CMD0 (cells 1,2,3,4) and CMD1 (cells 5,6,7,8,9) have the same trace "
        "\"lr\" and between them accept every cell this one does, so this never starts by "
        "gesture",
        "command: \"c\": nothing starts it"}},
      {"[SYSTEM]\r\nMODE=1\r\n" + command(0, "111100000", "") + command(1, "000011111", "") +
           command(2, "000010001", ""),
       {"actcode-after-cancel: CMD1 has the same trace \"lr\" and accepts every cell this one "
        "does: with MODE 1 this starts only after Cancel in CMD1's question",
        "command: \"c\" starts by gesture \"lr\" after Cancel in CMD1's question"}},
      {"[SYSTEM]\r\nMODE=1\r\n" + command(0, "111100000", "") + command(1, "000011111", "") +
           command(2, "000110000", ""),
       {"actcode-after-cancel: CMD0 (cell 4) and CMD1 (cell 5) have the same trace \"lr\" and "
        "between them accept every cell this one does: with MODE 1 this starts only after "
        "Cancel in CMD0's or CMD1's question",
        "command: \"c\" starts by gesture \"lr\" after Cancel in CMD0's or CMD1's question"}},
      {command(0, "111100000", "") + command(1, "000011110", "") + command(2, "111111111", ""),
       {"command: \"c\" starts by gesture \"lr\""}},
      {command(0, "111100000", "a.exe") + command(1, "000011111", "A.EXE") +
           command(2, "111111111", "b.exe;a.exe"),
       {"programs-same-trigger: CMD0 (cells 1,2,3,4) and CMD1 (cells 5,6,7,8,9) are also "
        "limited to \"a.exe\" and have the same trace \"lr\", between them from every cell this "
        "one accepts: over it this never starts by gesture",
        "command: \"c\" starts by gesture \"lr\" while \"b.exe;a.exe\" is in front"}},
      {command(0, "111111111", "") + command(1, "111111111", "a.exe") +
           command(2, "111111111", "a.exe;b.exe"),
       {"programs-same-trigger: CMD1 is also limited to \"a.exe\" and has the same trace \"lr\" "
        "from every cell this one accepts: over it this never starts by gesture",
        "command: \"c\" starts by gesture \"lr\" while \"a.exe;b.exe\" is in front"}},
      {command(0, "111100000", "b.exe") + command(1, "000011111", "b.exe") +
           command(2, "111111111", "a.exe;b.exe"),
       {"programs-same-trigger: CMD0 (cells 1,2,3,4) and CMD1 (cells 5,6,7,8,9) are also "
        "limited to \"b.exe\" and have the same trace \"lr\", between them from every cell this "
        "one accepts: over it this never starts by gesture",
        "command: \"c\" starts by gesture \"lr\" while \"a.exe;b.exe\" is in front"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    std::vector<std::string> cmd2;
    for (const Finding& f : test::Check(c.ini)) {
      if (f.section == "CMD2") cmd2.push_back(f.code + ": " + f.message);
    }
    EXPECT_EQ(cmd2, c.cmd2);
  }
}

TEST(CheckRules, TheCleanExampleHasNoProblem) {
  auto example = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                 "examples" / "Quib.Ini";
  std::optional<std::string> bytes = quib::ReadWholeFile(example.string());
  ASSERT_TRUE(bytes);
  for (const Finding& f : Problems(*bytes)) ADD_FAILURE() << f.code << ": " << f.message;
}

}  // namespace
}  // namespace quib::check
