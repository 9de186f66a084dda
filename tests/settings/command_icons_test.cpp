/*
 * Loads 100 command sections, four of them with a TASKTRAY line, and checks which icons reach the
 * simulated platform and how their ids lead back to commands. The same text is then loaded with
 * TRIGGER5=0 on a second platform, which must receive no icon.
 */
#include <gtest/gtest.h>

#include "load_fixture.h"
#include "settings/command_table.h"
#include "shell/tray_icon.h"

namespace quib {
namespace {

// The notification-area record exists before the load, as at start-up.
class CommandIconsTest : public test::LoadFixture {
 protected:
  void SetUp() override { AllocateTrayIconData(q); }
};

TEST_F(CommandIconsTest, IconRequestsOnlyWithTrigger5) {
  const std::string longLine = "C:\\" + std::string(300, 'p') + ".exe";
  std::string file = "[SYSTEM]\nTRIGGER5=1\n";
  for (int n = 0; n < 100; ++n) {
    file += "[" + CommandSection(n) + "]\nDISCRIPTION=d" + std::to_string(n) + "\n";
    if (n == 3) file += "TASKTRAY=ON\nCMDLINE=" + longLine + "\n";
    // The lower-case value is no request: command 5 is missing from the icon paths below.
    if (n == 5) file += "TASKTRAY=on\nCMDLINE=five.exe\n";
    if (n == 7) file += "TASKTRAY=ON\nCMDLINE=seven.exe\n";
    if (n == 99) file += "TASKTRAY=ON\nCMDLINE=last.exe\n";
  }
  EXPECT_EQ(Load(file), "");
  // An icon's id is its command number plus one, so commands 3 and 7 get ids 4 and 8.
  EXPECT_EQ(q.tray.TrayLastId, 8);
  EXPECT_EQ(q.tray.TrayCommandMap[4], 3);
  EXPECT_EQ(q.tray.TrayCommandMap[8], 7);
  // The long command line reaches the platform whole; command 99 gets no icon.
  EXPECT_EQ(sim.iconPaths(), (std::vector<std::string>{longLine, "seven.exe"}));
  ASSERT_EQ(sim.trayIcons().size(), 2u);
  EXPECT_EQ(sim.trayIcons().at(4).tip, "d3");
  EXPECT_EQ(sim.trayIcons().at(8).tip, "d7");

  test::TempFolder other;
  sim::SimPlatform off(other.path());
  Quib q0(off);
  file.replace(file.find("TRIGGER5=1"), 10, "TRIGGER5=0");
  other.Write("Quib.Ini", file);
  LoadSettings(q0);
  EXPECT_EQ(q0.tray.TrayLastId, 0);
  EXPECT_TRUE(off.iconPaths().empty());
}

}  // namespace
}  // namespace quib
