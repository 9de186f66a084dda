#include "shell/tray_icon.h"

#include <gtest/gtest.h>

#include "support/program_fixture.h"
#include "support/sjis.h"

namespace quib {
namespace {

using test::EventsOf;
using test::Sjis;

class TrayIcons : public test::QuibTest {
 protected:
  TrayIcons() { AllocateTrayIconData(q); }
  // What the settings load does for a command whose TASKTRAY is "ON".
  void LoadCommandIcon(int index, std::string_view utf8Description) {
    q.commands.entries[index].DISCRIPTION = Sjis(utf8Description);
    q.tray.TrayLastId = static_cast<std::uint8_t>(index + 1);
    q.tray.TrayCommandMap[index + 1] = static_cast<std::uint8_t>(index);
    AddCommandIcon(q, sim.AssociatedIcon("prog.exe"));
  }
  std::optional<Picture> ShownPicture() {
    auto changes = EventsOf<sim::TrayEvent>(sim);
    return changes.empty() ? std::nullopt : changes.back().picture;
  }
};

TEST_F(TrayIcons, ProgramIconHasIdZeroTheProgramPictureAndTip) {
  AddProgramIcon(q);
  ASSERT_EQ(sim.trayIcons().size(), 1u);
  const sim::SimTrayIcon& icon = sim.trayIcons().at(0);
  EXPECT_EQ(icon.tip, "Plimsorvane 2.1");
  EXPECT_EQ(icon.icon, sim.PictureIcon(Picture::Program));
  const TrayIconData& data = q.tray.iconData;
  EXPECT_EQ(data.cbSize, 88u);
  EXPECT_EQ(data.hWnd, sim.FormWindow(FormId::FQuib1));
  EXPECT_EQ(data.uFlags, 7u);
  EXPECT_EQ(data.uCallbackMessage, 0x465u);
  EXPECT_EQ(std::string(data.szTip, sizeof data.szTip), "Plimsorvane 2.1" + std::string(49, '\0'));
}

TEST_F(TrayIcons, CommandIconsCarryTheirDescriptionsAndAreReleasedWhenRemoved) {
  LoadCommandIcon(3, "エディタ");
  LoadCommandIcon(7, "電卓");
  EXPECT_EQ(sim.trayIcons().size(), 2u);
  EXPECT_EQ(sim.trayIcons().at(4).tip, Sjis("エディタ"));
  EXPECT_EQ(sim.trayIcons().at(8).tip, Sjis("電卓"));
  EXPECT_EQ(sim.liveIcons(), 2u);

  DeleteCommandIcons(q);
  EXPECT_TRUE(sim.trayIcons().empty());
  EXPECT_EQ(sim.liveIcons(), 0u);
  DeleteCommandIcons(q);  // a second removal finds nothing to release
  EXPECT_EQ(sim.liveIcons(), 0u);
}

TEST_F(TrayIcons, PicturesFollowTheStagesAndTheOptionPromptMode) {
  AddProgramIcon(q);
  const Picture stages[] = {Picture::Image14, Picture::Image15, Picture::Image16, Picture::Image17,
                            Picture::Image18};
  for (int stage = 0; stage < 5; ++stage) {
    ShowStagePicture(q, stage);
    EXPECT_EQ(ShownPicture(), stages[stage]) << stage;
  }
  q.engine.OptionPromptMode = 1;
  ShowRestPicture(q);
  EXPECT_EQ(ShownPicture(), Picture::Image19);
  q.engine.OptionPromptMode = 0;
  ShowRestPicture(q);
  EXPECT_EQ(ShownPicture(), Picture::Program);
  EXPECT_EQ(sim.trayIcons().at(0).tip, "Plimsorvane 2.1");
  EXPECT_EQ(q.tray.iconData.uFlags, 7u);
}

TEST_F(TrayIcons, PressesOnTheProgramIcon) {
  AddProgramIcon(q);
  sim.ClearEvents();
  for (std::uint32_t ignored : {0x200u, 0x202u, 0x203u, 0x205u, 0x206u, 0x207u}) {
    sim.TrayMessage(0, ignored);
  }
  EXPECT_TRUE(sim.events().empty());
  EXPECT_FALSE(sim.form(FormId::FQuib1).visible);

  sim.TrayMessage(0, msg::LButtonDown);
  EXPECT_TRUE(sim.form(FormId::FQuib1).visible);
  EXPECT_EQ(sim.form(FormId::FQuib1).left, 340);
  EXPECT_EQ(sim.GetForegroundWindow(), sim.FormWindow(FormId::FQuib1));
  EXPECT_TRUE(EventsOf<sim::WinExecEvent>(sim).empty());

  sim.TrayMessage(0, msg::RButtonDown);
  EXPECT_EQ(EventsOf<sim::WinExecEvent>(sim).size(), 1u);
}

TEST_F(TrayIcons, RightPressOnACommandIconOpensTheSettingsProgramAndUnknownIdsDoNothing) {
  LoadCommandIcon(7, "電卓");
  sim.ClearEvents();
  sim.TrayMessage(8, msg::RButtonDown);
  sim.TrayMessage(8, msg::RButtonDblClk);
  sim.TrayMessage(8, msg::LButtonDblClk);
  sim.TrayMessage(100, msg::LButtonDown);
  sim.TrayMessage(0xFFFFFFFF, msg::RButtonDown);
  auto starts = EventsOf<sim::WinExecEvent>(sim);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(sim.events().size(), 1u);
}

// The map's entries without an icon hold command 0: a press there must not start it.
TEST_F(TrayIcons, PressesForAnIdThatShowsNoIconDoNothing) {
  LoadCommandIcon(7, "電卓");
  DeleteCommandIcons(q);
  LoadCommandIcon(3, "エディタ");
  sim.ClearEvents();
  for (std::uint32_t id : {0u, 1u, 7u, 8u, 99u}) {
    for (std::uint32_t message : {msg::LButtonDown, msg::RButtonDown}) {
      sim.TrayMessage(id, message);
    }
  }
  EXPECT_TRUE(sim.events().empty());
  EXPECT_FALSE(sim.form(FormId::FQuib1).visible);
}

TEST_F(TrayIcons, AfterAShellRestartEveryIconComesBackAsItWas) {
  AddProgramIcon(q);
  LoadCommandIcon(3, "エディタ");
  LoadCommandIcon(7, "電卓");
  ShowStagePicture(q, 2);
  sim.RestartShell();
  ASSERT_EQ(sim.trayIcons().size(), 3u);
  EXPECT_EQ(sim.trayIcons().at(0).icon, sim.PictureIcon(Picture::Image16));
  EXPECT_EQ(sim.trayIcons().at(0).tip, "Plimsorvane 2.1");
  EXPECT_EQ(sim.trayIcons().at(4).tip, Sjis("エディタ"));
  EXPECT_EQ(sim.trayIcons().at(8).tip, Sjis("電卓"));
  EXPECT_EQ(sim.trayIcons().at(8).icon, q.tray.commandIcons[8]);
}

TEST_F(TrayIcons, ShellRestartAddsNoIconThatWasNotShown) {
  LoadCommandIcon(3, "エディタ");
  DeleteCommandIcons(q);
  sim.RestartShell();
  EXPECT_TRUE(sim.trayIcons().empty());
}

TEST_F(TrayIcons, NothingReachesTheShellAfterTheRecordIsReleased) {
  AddProgramIcon(q);
  ReleaseTrayIconData(q);
  sim.ClearEvents();
  ShowStagePicture(q, 1);
  sim.RestartShell();
  EXPECT_TRUE(EventsOf<sim::TrayEvent>(sim).empty());
}

}  // namespace
}  // namespace quib

namespace quib {
namespace {

using test::EventsOf;
using test::Sjis;

class TrayInTheProgram : public test::ProgramTest {
 protected:
  // The pictures the program icon has been given since the last clear of the events.
  std::vector<Picture> PicturesShown() {
    std::vector<Picture> shown;
    for (const sim::TrayEvent& e : EventsOf<sim::TrayEvent>(sim)) {
      if (e.op == TrayOp::Modify && e.id == 0 && e.picture) shown.push_back(*e.picture);
    }
    return shown;
  }
  // A stroke to the right of the given number of samples, drawn with Shift+Ctrl held.
  void Stroke(int samples) {
    sim.SetKey(vk::Shift, true);
    sim.SetKey(vk::Control, true);
    for (int i = 0; i < samples; ++i) {
      sim.SetCursor(100 + 4 * i, 300);
      ASSERT_TRUE(sim.RunTimer1Ticks(1));
    }
    sim.SetKey(vk::Shift, false);
    sim.SetKey(vk::Control, false);
    ASSERT_TRUE(sim.RunTimer1Ticks(1));
  }
};

TEST_F(TrayInTheProgram, TheProgramIconFollowsAGestureAndReturnsToRest) {
  Run([&] {
    sim.ClearEvents();
    Stroke(45);
    std::vector<Picture> expected = {Picture::Image14, Picture::Image15, Picture::Image16,
                                     Picture::Image17, Picture::Image18, Picture::Program};
    EXPECT_EQ(PicturesShown(), expected);
    EXPECT_EQ(sim.trayIcons().at(0).tip, "Plimsorvane 2.1");
  });
}

TEST_F(TrayInTheProgram, TheOptionPromptChordSwitchesTheRestPicture) {
  WriteSettings("[SYSTEM]\nRUNOPTION=1\n");
  Run([&] {
    sim.ClearEvents();
    for (int round = 0; round < 2; ++round) {
      for (int key : {vk::Menu, vk::Shift, vk::Control}) sim.SetKey(key, true);
      ASSERT_TRUE(sim.RunTimer1Ticks(1));
      for (int key : {vk::Menu, vk::Shift, vk::Control}) sim.SetKey(key, false);
      ASSERT_TRUE(sim.RunTimer1Ticks(1));
    }
    std::vector<Picture> expected = {Picture::Image19, Picture::Program};
    EXPECT_EQ(PicturesShown(), expected);
  });
}

TEST_F(TrayInTheProgram, WithTheSystemIconOffTheTickLeavesThePicturesAlone) {
  WriteSettings("[SYSTEM]\nSYSTEMICON=1\n");
  Run([&] {
    Stroke(15);
    EXPECT_TRUE(EventsOf<sim::TrayEvent>(sim).empty());
  });
}

TEST_F(TrayInTheProgram, ALeftPressOnACommandIconStartsItsCommandOnceADoubleClickToo) {
  WriteSettings(
      "[SYSTEM]\nTRIGGER5=1\nSYSTEMICON=1\n"
      "[CMD0]\nDISCRIPTION=メモ帳\nCMDLINE=notepad.exe\n"
      "[CMD1]\nDISCRIPTION=電卓\nCMDLINE=calc.exe\nTASKTRAY=ON\n");
  Run([&] {
    ASSERT_EQ(sim.trayIcons().size(), 1u);
    EXPECT_EQ(sim.trayIcons().at(2).tip, Sjis("電卓"));
    for (std::uint32_t message : {msg::LButtonDown, 0x202u, msg::LButtonDblClk, 0x202u}) {
      sim.TrayMessage(2, message);
    }
    auto starts = EventsOf<sim::ShellExecuteEvent>(sim);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].file, "calc.exe");
  });
}

TEST_F(TrayInTheProgram, TheTraceDisplayIsHeldUpAfterAGestureInModeTwo) {
  WriteSettings("[SYSTEM]\nMODE=2\n");
  Run([&] {
    Stroke(21);  // 100..180 along y 300
    const sim::SimForm& popup = sim.form(FormId::FQuib2);
    EXPECT_TRUE(popup.visible);
    EXPECT_EQ(popup.left, 98);
    EXPECT_EQ(popup.top, 298);
    EXPECT_EQ(popup.width, 84);
    EXPECT_EQ(q().PopupReshow, 1);
    sim.TrayMessage(0, msg::RButtonDown);  // the settings program hides it for a second
    EXPECT_FALSE(popup.visible);
    sim.Advance(1000);
    EXPECT_TRUE(popup.visible);
    sim.Click(FormId::FQuib2, ComponentId::Image1);
    sim.Advance(2000);
    EXPECT_FALSE(popup.visible);
  });
}

}  // namespace
}  // namespace quib
