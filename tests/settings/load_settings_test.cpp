#include <gtest/gtest.h>

#include <functional>

#include "load_fixture.h"

namespace quib {
namespace {

using test::Sjis;

class LoadSettingsTest : public test::LoadFixture {};

TEST_F(LoadSettingsTest, NoFileGivesTheDefaultsInOneRead) {
  sim.SetShowHints(false);
  LoadSettings(q);
  const SystemSettings& s = q.system;
  EXPECT_EQ(s.MODE, 0);
  EXPECT_EQ(s.NUTRAL, "5");
  EXPECT_EQ(s.RUN, "OFF");
  EXPECT_EQ(s.HOOL, "OFF");
  EXPECT_EQ((std::vector<int>{s.RUNX1, s.RUNY1, s.RUNX2, s.RUNY2}),
            (std::vector<int>{0, 0, 1024, 768}));
  for (const HoolRegion& r : s.HOOL_) {
    EXPECT_EQ((std::vector<int>{r.X1, r.Y1, r.X2, r.Y2}), (std::vector<int>{0, 0, 0, 0}));
  }
  EXPECT_EQ((std::vector<int>{s.LINKFLG, s.PRGERRMSG, s.ACTERRMSG, s.RUNOPTION}),
            (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ((std::vector<int>{s.TRIGGER1, s.TRIGGER2, s.TRIGGER3, s.TRIGGER4, s.TRIGGER5}),
            (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(s.WinService, s.WinService + 8),
            (std::vector<int>{1, 3, 2, 6, 5, 7, 4, 8}));
  EXPECT_EQ(s.SYSTEMICON, 0);
  EXPECT_EQ((std::vector<int>{s.FULLSCREENOFF, s.MONITORS}), (std::vector<int>{0, 0}));
  EXPECT_EQ(s.EXCLUDEPROGRAMS, "");
  const DerivedSettings& d = q.derived;
  EXPECT_EQ((std::vector<int>{d.nutral, d.threshold, d.selectCode, d.serviceCode, d.run, d.hool}),
            (std::vector<int>{5, 10, 1, 6, 0, 0}));
  EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 10u);
  EXPECT_TRUE(sim.showHints());
  EXPECT_EQ(q.commands.CommandCount, 0);
  for (std::uint16_t slot : q.commands.PositionSlots) EXPECT_EQ(slot, NoCommand);
  EXPECT_EQ(sim.settingsOpens(), 1u);
}

struct StoreCase {
  const char* system;  // the body of [SYSTEM]
  std::function<void(const Quib&, sim::SimPlatform&)> check;
};

TEST_F(LoadSettingsTest, StoreRules) {
  const StoreCase cases[] = {
      {"TRIGGER1=257\nTRIGGER2=256\nTRIGGER3=-255\nTRIGGER4=$1FF",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.system.TRIGGER1, 1);
         EXPECT_EQ(q.system.TRIGGER2, 0);
         EXPECT_EQ(q.system.TRIGGER3, 1);
         EXPECT_EQ(q.system.TRIGGER4, 255);
       }},
      {"LINKFLG=513\nPRGERRMSG=0\nACTERRMSG=-1\nRUNOPTION=0x101\nTRIGGER5=257",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.system.LINKFLG, 1);
         EXPECT_EQ(q.system.PRGERRMSG, 0);
         EXPECT_EQ(q.system.ACTERRMSG, 255);
         EXPECT_EQ(q.system.RUNOPTION, 1);
         EXPECT_EQ(q.system.TRIGGER5, 1);
       }},
      {"MODE=255\nWinService1=0\nWinService8=255\nSYSTEMICON=$FF",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.system.MODE, 255);
         EXPECT_EQ(q.system.WinService[0], 0);
         EXPECT_EQ(q.system.WinService[7], 255);
         EXPECT_EQ(q.system.SYSTEMICON, 255);
       }},
      {"FULLSCREENOFF=257\nMONITORS=1\nEXCLUDEPROGRAMS= game.exe;Player.EXE ",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.system.FULLSCREENOFF, 1);
         EXPECT_EQ(q.system.MONITORS, 1);
         EXPECT_EQ(q.system.EXCLUDEPROGRAMS, "game.exe;Player.EXE");  // blanks around a value go
       }},
      {"INTERVAL=0x1E\nSENMIN=-5",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 30u);
         EXPECT_EQ(q.derived.threshold, -5);
       }},
      {"INTERVAL= 30\nSENMIN=+5",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 30u);
         EXPECT_EQ(q.derived.threshold, 5);
       }},
      {"INTERVAL=30ms\nSENMIN=-$5",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 10u);
         EXPECT_EQ(q.derived.threshold, 10);
       }},
      {"INTERVAL=0x\nSENMIN=2147483648",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 10u);
         EXPECT_EQ(q.derived.threshold, 10);
       }},
      {"INTERVAL=0",
       [](const Quib&, sim::SimPlatform& sim) {
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 0u);
       }},
      {"RUN=on\nHOOL=on\nHINT=on",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.derived.run, 0);
         EXPECT_EQ(q.derived.hool, 0);
         EXPECT_FALSE(sim.showHints());
       }},
      {"RUN=ON\nHOOL=ON\nHINT=ON",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.derived.run, 1);
         EXPECT_EQ(q.derived.hool, 1);
         EXPECT_TRUE(sim.showHints());
       }},
      {"NUTRAL=$5", [](const Quib& q, sim::SimPlatform&) { EXPECT_EQ(q.derived.nutral, 5); }},
      {"NUTRAL=  -7", [](const Quib& q, sim::SimPlatform&) { EXPECT_EQ(q.derived.nutral, -7); }},
      {"NUTRAL=0", [](const Quib& q, sim::SimPlatform&) { EXPECT_EQ(q.derived.nutral, 0); }},
      {"SELECTKEY=16\nWINSELECTKEY=-1",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.derived.selectCode, 0);
         EXPECT_EQ(q.derived.serviceCode, 0);
       }},
      {"SELECTKEY=0\nWINSELECTKEY=15",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.derived.selectCode, 0);
         EXPECT_EQ(q.derived.serviceCode, 15);
       }},
      {"RUNX1=-10\nRUNY2=$FFFFFFFF\nHOOL2X1=5\nHOOL4Y2=9",
       [](const Quib& q, sim::SimPlatform&) {
         EXPECT_EQ(q.system.RUNX1, -10);
         EXPECT_EQ(q.system.RUNX2, 1024);
         EXPECT_EQ(q.system.RUNY2, -1);
         EXPECT_EQ(q.system.HOOL_[1].X1, 5);
         EXPECT_EQ(q.system.HOOL_[3].Y2, 9);
       }},
  };
  for (const StoreCase& c : cases) {
    test::TempFolder folder;
    sim::SimPlatform sim(folder.path());
    Quib q(sim);
    folder.Write("Quib.Ini", std::string("[system]\n") + c.system + "\n");
    LoadSettings(q);
    SCOPED_TRACE(c.system);
    c.check(q, sim);
  }
}

// A complete first load, then a load that stops: what was read before the error is new,
// everything after it is as the first load left it.
struct StopCase {
  const char* system;
  const char* error;
  std::function<void(const Quib&, sim::SimPlatform&)> check;
};

constexpr char kFirst[] =
    "[SYSTEM]\nMODE=2\nSELECTKEY=3\nSENMIN=20\nINTERVAL=40\nNUTRAL=7\nWinService1=9\n"
    "WinService4=9\nSYSTEMICON=1\nHINT=OFF\nRUN=ON\n[CMD0]\nCMDLINE=a.exe\n[CMD1]\nCMDLINE=b\n";

TEST_F(LoadSettingsTest, ErrorsStopTheLoadWhereTheyOccur) {
  const StopCase cases[] = {
      {"MODE=256\nSENMIN=30", "範囲ﾁｪｯｸｴﾗｰ",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.system.MODE, 2);
         EXPECT_EQ(q.system.SENMIN, 20);
         EXPECT_EQ(q.commands.CommandCount, 2);
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 40u);
       }},
      {"MODE=-1", "範囲ﾁｪｯｸｴﾗｰ",
       [](const Quib& q, sim::SimPlatform&) { EXPECT_EQ(q.system.MODE, 2); }},
      {"SENMIN=30\nWinService1=5\nWinService3=-1\nWinService4=4", "範囲ﾁｪｯｸｴﾗｰ",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.system.MODE, 0);
         EXPECT_EQ(q.system.SENMIN, 30);
         EXPECT_EQ(q.system.WinService[0], 5);
         EXPECT_EQ(q.system.WinService[1], 3);
         EXPECT_EQ(q.system.WinService[3], 9);
         EXPECT_EQ(q.system.SYSTEMICON, 1);
         EXPECT_FALSE(sim.showHints());
         EXPECT_EQ(q.derived.threshold, 20);
         EXPECT_EQ(q.commands.CommandCount, 2);
       }},
      {"SYSTEMICON=256\nHINT=ON", "範囲ﾁｪｯｸｴﾗｰ",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.system.SYSTEMICON, 1);
         EXPECT_FALSE(sim.showHints());
       }},
      {"NUTRAL=0x5\nSENMIN=30\nINTERVAL=50", "'0x5' は整数ではありません",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.commands.CommandCount, 0);  // the command phase ran
         EXPECT_EQ(q.derived.nutral, 7);
         EXPECT_EQ(q.derived.threshold, 20);
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 40u);
         EXPECT_EQ(q.derived.run, 1);
       }},
      {"NUTRAL=five", "'five' は整数ではありません", nullptr},
      {"NUTRAL=", "'' は整数ではありません", nullptr},
      {"NUTRAL=5 ", "", nullptr},  // the reader trims the value
      {"NUTRAL=8\nSENMIN=30\nINTERVAL=-1\nSELECTKEY=4\nRUN=OFF", "範囲ﾁｪｯｸｴﾗｰ",
       [](const Quib& q, sim::SimPlatform& sim) {
         EXPECT_EQ(q.derived.nutral, 8);
         EXPECT_EQ(q.derived.threshold, 30);
         EXPECT_EQ(sim.TimerInterval(TimerId::Timer1), 40u);
         EXPECT_EQ(q.derived.selectCode, 3);
         EXPECT_EQ(q.derived.run, 1);
       }},
  };
  for (const StopCase& c : cases) {
    test::TempFolder folder;
    sim::SimPlatform sim(folder.path());
    Quib q(sim);
    folder.Write("Quib.Ini", kFirst);
    LoadSettings(q);
    ASSERT_EQ(q.commands.CommandCount, 2);
    folder.Write("Quib.Ini", std::string("[SYSTEM]\n") + c.system + "\n");
    SCOPED_TRACE(c.system);
    std::string error;
    try {
      LoadSettings(q);
    } catch (const QuibError& e) {
      error = test::Utf8(e.text());
    }
    EXPECT_EQ(error, c.error);
    if (c.check) c.check(q, sim);
  }
}

TEST_F(LoadSettingsTest, ScreenSizeIsTakenWhenTheLoadRuns) {
  Load("");
  sim.SetScreenSize(1920, 1080);
  EXPECT_EQ(q.system.RUNX2, 1024);
  Load("[SYSTEM]\nRUNY2=500\n");
  EXPECT_EQ(q.system.RUNX2, 1920);
  EXPECT_EQ(q.system.RUNY2, 500);
}

TEST_F(LoadSettingsTest, ReloadKeepsTrigger5OnceCommandsWereFound) {
  EXPECT_EQ(Load("[SYSTEM]\nTRIGGER5=0\n[CMD0]\nCMDLINE=a\n"), "");
  EXPECT_EQ(Load("[SYSTEM]\nTRIGGER5=1\n[CMD0]\nCMDLINE=a\nTASKTRAY=ON\n"), "");
  EXPECT_EQ(q.system.TRIGGER5, 0);
  EXPECT_EQ(sim.iconPaths().size(), 0u);
  EXPECT_EQ(Load("[SYSTEM]\nTRIGGER5=1\n"), "");
  EXPECT_EQ(q.system.TRIGGER5, 0);
  // That load found no command, so the next one reads TRIGGER5 again.
  EXPECT_EQ(Load("[SYSTEM]\nTRIGGER5=2\n[CMD0]\nCMDLINE=a\n"), "");
  EXPECT_EQ(q.system.TRIGGER5, 2);
}

TEST_F(LoadSettingsTest, ReloadKeepsAChordCodeOutOfRange) {
  Load("[SYSTEM]\nSELECTKEY=9\nWINSELECTKEY=2\n");
  Load("[SYSTEM]\nSELECTKEY=16\nWINSELECTKEY=-1\n");
  EXPECT_EQ(q.derived.selectCode, 9);
  EXPECT_EQ(q.derived.serviceCode, 2);
  EXPECT_EQ(q.system.SELECTKEY, 16);
}

TEST_F(LoadSettingsTest, SettingTheSamePeriodChangesNothing) {
  Load("[SYSTEM]\nINTERVAL=25\n");
  sim.ClearEvents();
  Load("[SYSTEM]\nINTERVAL=25\n");
  for (const sim::TimedEvent& e : sim.events()) {
    EXPECT_FALSE(std::holds_alternative<sim::TimerEvent>(e.event));
  }
}

}  // namespace
}  // namespace quib
