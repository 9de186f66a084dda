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
    AddCommandIcon(q, sim.ExtractAssociatedIcon("prog.exe"));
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
