#include "engine/dispatch.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "support/sjis.h"

namespace quib::test {
namespace {

using namespace vk;
using sim::MessageBoxEvent;

const std::vector<Point> kRight = Line({100, 300}, {300, 300});  // "lr"

std::string Question(std::string_view description) {
  return Sjis("\"") + std::string(description) + Sjis("\"\r  を実行します。");
}

class Dispatch : public EngineTest {
 protected:
  void Select(const std::vector<Point>& stroke) { Gesture({Shift, Control}, stroke); }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxEvent& box : EventsOf<MessageBoxEvent>(sim)) {
      EXPECT_EQ(box.caption, Sjis("QUIB プログラムの実行確認"));
      texts.push_back(box.text);
    }
    return texts;
  }
};

TEST_F(Dispatch, TheFirstEntryWithTheTraceStarts) {
  Register(0, "lR");
  Register(1, "lr");
  Register(2, "lr");
  Select(kRight);
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog1.exe"}));
  EXPECT_TRUE(EventsOf<MessageBoxEvent>(sim).empty());
}

TEST_F(Dispatch, TheScanVisitsEveryEntryUpToTheFirstNone) {
  for (int i = 0; i < 70; ++i) q.commands.entries[i].ACTCODE = "";  // no end of the table
  Register(0, "Ll");
  Register(2, "LR");
  Register(70, "lr");
  q.commands.CommandCount = 3;  // the scan is not bound to the loaded entries
  Select(kRight);
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog70.exe"}));

  sim.ClearEvents();
  q.commands.entries[40].ACTCODE = "NONE";
  Select(kRight);
  EXPECT_TRUE(Started().empty());
}

TEST_F(Dispatch, TheTraceComparesWithCase) {
  Register(0, "LR");
  Register(1, "lrlrlrlrlr");  // ten letters can never match
  Select(kRight);
  EXPECT_TRUE(Started().empty());
}

TEST_F(Dispatch, RunposDecidesWithWhereTheStrokeStarts) {
  q.commands.entries[0].ACTCODE = "lr";
  q.commands.entries[1].ACTCODE = "lr";
  // 1024 x 768: cells of 341 x 256; entry 0 accepts only cell 1, entry 1 every cell but 1.
  WriteIni(
      "[CMD0]\r\nCMDLINE=prog0.exe\r\nRUNPOS=100000000\r\n"
      "[CMD1]\r\nCMDLINE=prog1.exe\r\nRUNPOS=011111111\r\n");
  Select(Line({20, 100}, {220, 100}));
  Select(Line({420, 300}, {620, 300}));
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog0.exe", "prog1.exe"}));
}

TEST_F(Dispatch, AnEntryWithoutRunposRefusesAStrokeInsideACell) {
  q.system.ACTERRMSG = 1;
  q.commands.entries[0].ACTCODE = "lr";
  WriteIni("[CMD0]\r\nCMDLINE=prog0.exe\r\n");
  Select(kRight);
  EXPECT_TRUE(Started().empty());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Sjis("マウス・アクションが登録されていません")}));
}

TEST_F(Dispatch, Mode1AsksWithTheDescriptionAsTheFileHoldsItNow) {
  q.system.MODE = 1;
  q.commands.entries[0].ACTCODE = "lr";
  q.commands.entries[0].DISCRIPTION = "loaded";
  WriteIni("[CMD0]\r\nDISCRIPTION=" + Sjis("メモ帳") + "\r\nCMDLINE=prog0.exe\r\nRUNPOS=1\r\n");
  sim.QueueAnswer({BoxAnswer::Ok, std::nullopt, 0});
  Select(kRight);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Question(Sjis("メモ帳"))}));
  EXPECT_EQ(EventsOf<MessageBoxEvent>(sim)[0].buttons, BoxButtons::OkCancel);
  EXPECT_EQ(EventsOf<MessageBoxEvent>(sim)[0].icon, BoxIcon::None);
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog0.exe"}));
}

TEST_F(Dispatch, AMissingDescriptionAsksForAnUntitledCommand) {
  q.system.MODE = 1;
  q.commands.entries[0].ACTCODE = "lr";
  WriteIni("[CMD0]\r\nCMDLINE=prog0.exe\r\nRUNPOS=1\r\n");
  sim.QueueAnswer({BoxAnswer::Cancel, std::nullopt, 0});
  Select(kRight);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Question(Sjis("<ﾀｲﾄﾙ未登録>"))}));
}

TEST_F(Dispatch, Mode1WithTwoEntriesAsksForEachUntilOneIsAccepted) {
  q.system.MODE = 1;
  q.system.ACTERRMSG = 1;
  Register(0, "lr");
  Register(1, "lr");
  Register(2, "lr");
  struct Case {
    std::vector<BoxAnswer> answers;
    std::vector<std::string> started;
    std::size_t questions;
  };
  const Case cases[] = {
      {{BoxAnswer::Ok}, {"prog0.exe"}, 1},
      {{BoxAnswer::Cancel, BoxAnswer::Ok}, {"prog1.exe"}, 2},
      {{BoxAnswer::Cancel, BoxAnswer::Cancel, BoxAnswer::Cancel}, {}, 3},  // and no message
  };
  for (const Case& c : cases) {
    sim.ClearEvents();
    for (BoxAnswer a : c.answers) sim.QueueAnswer({a, std::nullopt, 0});
    Select(kRight);
    EXPECT_EQ(Started(), c.started);
    EXPECT_EQ(BoxTexts().size(), c.questions);
    EXPECT_EQ(q.engine.mouseActionState, MouseActionState::MouseActionOK);
  }
}

TEST_F(Dispatch, TicksWhileTheQuestionIsOpenDoNothing) {
  q.system.MODE = 1;
  q.system.TRIGGER3 = 1;
  Register(0, "lr");
  q.commands.PositionSlots[0] = 0;
  q.engine.TraceCode = "lr";
  // The corner would start entry 0 on every tick that passed the gate.
  Hold({RButton});
  sim.SetCursor(0, 0);
  sim.QueueAnswer({BoxAnswer::Ok, std::nullopt, 200});
  DispatchMouseAction(q);
  EXPECT_GE(timer1Ticks, 19);
  EXPECT_EQ(Started(), (std::vector<std::string>{"prog0.exe"}));
  EXPECT_EQ(q.engine.mouseActionState, MouseActionState::MouseActionOK);
  Tick();
  EXPECT_EQ(Started().size(), 2u) << "armed again once the box is closed";
}

TEST_F(Dispatch, AnUnregisteredSelectionGestureIsReportedOnlyWithActerrmsg) {
  struct Case {
    const char* name;
    std::uint8_t acterrmsg;
    std::vector<std::int32_t> keys;
    std::vector<Point> stroke;
    bool reported;
  };
  const std::vector<Point> kCircle = {{429, 429}, {571, 429}, {571, 571}, {429, 571}};
  // A diamond whose corners lie on the box's centre lines: every sample is on a line.
  const std::vector<Point> diamond = {{150, 100}, {200, 150}, {150, 200}, {100, 150}, {150, 100}};
  const Case cases[] = {
      {"ACTERRMSG 1", 1, {Shift, Control}, kRight, true},
      {"ACTERRMSG 0", 0, {Shift, Control}, kRight, false},
      {"ACTERRMSG 2 is off", 2, {Shift, Control}, kRight, false},
      {"an empty trace matches nothing", 1, {Shift, Control}, diamond, true},
      {"never for a service gesture", 1, {Control, Menu}, kCircle, false},
  };
  q.system.TRIGGER4 = 1;
  Register(0, "Rl");
  Register(1, "");  // an empty trace must not match an empty code
  for (const Case& c : cases) {
    sim.ClearEvents();
    q.system.ACTERRMSG = c.acterrmsg;
    for (std::int32_t k : c.keys) sim.SetKey(k, true);
    for (Point p : c.stroke) {
      sim.SetCursor(p.x, p.y);
      Tick();
    }
    for (std::int32_t k : c.keys) sim.SetKey(k, false);
    Tick();
    EXPECT_EQ(BoxTexts().size(), c.reported ? 1u : 0u) << c.name;
    EXPECT_TRUE(Started().empty()) << c.name;
    EXPECT_EQ(q.engine.ServiceGesture, 0) << c.name;
    if (c.stroke == diamond) {
      EXPECT_EQ(q.engine.TraceCode, "") << c.name;
    }
  }
}

class ServiceGestures : public EngineTest {
 protected:
  ServiceGestures() {
    q.system.TRIGGER4 = 1;
    q.commands.entries[0].ACTCODE = "lr";
    // Services 10 to 17 open the palette with the digits 1 to 8: the setting's number shows.
    for (int k = 0; k < 8; ++k) q.system.WinService[k] = static_cast<std::uint8_t>(10 + k);
  }
  std::vector<std::string> PaletteArguments() const {
    std::vector<std::string> args;
    for (const sim::ShellExecuteEvent& e : EventsOf<sim::ShellExecuteEvent>(sim)) {
      EXPECT_EQ(e.file, folder.path() + "QuibPal.exe");
      args.push_back(e.params);
    }
    return args;
  }
};

TEST_F(ServiceGestures, EachStraightStrokePerformsTheServiceOfItsSetting) {
  struct Case {
    Point from, to;
    const char* setting;
  };
  const Case cases[] = {
      {{300, 300}, {100, 100}, "1"}, {{200, 300}, {200, 100}, "2"}, {{100, 300}, {300, 100}, "3"},
      {{300, 300}, {100, 300}, "4"}, {{100, 300}, {300, 300}, "5"}, {{300, 100}, {100, 300}, "6"},
      {{200, 100}, {200, 300}, "7"}, {{100, 100}, {300, 300}, "8"},
  };
  for (const Case& c : cases) {
    sim.ClearEvents();
    Gesture({Control, Menu}, Line(c.from, c.to));
    EXPECT_EQ(PaletteArguments(), (std::vector<std::string>{c.setting})) << c.setting;
    EXPECT_EQ(q.engine.ServiceGesture, 0);
  }
}

TEST_F(ServiceGestures, OtherTracesAndAnEntry0OfNoneDoNothing) {
  q.system.ACTERRMSG = 1;
  const std::vector<Point> circle = {{429, 429}, {571, 429}, {571, 571}, {429, 571}, {429, 429}};
  Gesture({Control, Menu}, circle);
  EXPECT_EQ(q.engine.TraceCode, "lrRLl");
  q.commands.entries[0].ACTCODE = "NONE";
  Gesture({Control, Menu}, Line({100, 300}, {300, 300}));
  EXPECT_TRUE(EventsOf<sim::ShellExecuteEvent>(sim).empty());
  EXPECT_TRUE(EventsOf<MessageBoxEvent>(sim).empty());
}

}  // namespace
}  // namespace quib::test
