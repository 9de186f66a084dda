#include "editor/system_value.h"

#include <gtest/gtest.h>

#include "support/started_program.h"

#include "editor/settings_model.h"

namespace quib::editor {
namespace {

const SystemKey& Key(std::string_view name) {
  return *FindSystemKey(name);
}

struct RefusalCase {
  std::string_view key, value;
  SystemProblem problem;
};

TEST(SystemValue, AFieldRefusesWhatWouldStopTheLoadOrMeansNothing) {
  const std::vector<RefusalCase> cases = {
      {"MODE", "2", SystemProblem::None},
      {"MODE", "256", SystemProblem::OutOfRange},  // the load stops with its range error
      {"WinService3", "-1", SystemProblem::OutOfRange},
      {"WinService3", "17", SystemProblem::None},
      {"INTERVAL", "-1", SystemProblem::OutOfRange},
      {"INTERVAL", "$1E", SystemProblem::None},
      {"INTERVAL", "30ms", SystemProblem::NotANumber},
      {"NUTRAL", "0x5", SystemProblem::NotANumber},  // converted strictly: no 0x form
      {"NUTRAL", "$5", SystemProblem::None},
      {"NUTRAL", "", SystemProblem::NotANumber},
      {"SELECTKEY", "16", SystemProblem::OutOfRange},
      {"RUNX1", "-1200", SystemProblem::None},
      {"LINKFLG", "7", SystemProblem::None},  // a switch: its control writes only 0 or 1
      {"HINT", "on", SystemProblem::None},
  };
  for (const RefusalCase& c : cases) {
    EXPECT_EQ(CheckSystemValue(Key(c.key), c.value), c.problem) << c.key << "=" << c.value;
  }
}

TEST(SystemValue, SwitchesReadAsTheProgramReadsThem) {
  EXPECT_TRUE(SwitchIsOn(Key("TRIGGER1"), std::nullopt));
  EXPECT_FALSE(SwitchIsOn(Key("TRIGGER3"), std::nullopt));
  EXPECT_TRUE(SwitchIsOn(Key("TRIGGER3"), "257"));  // the low 8 bits are kept
  EXPECT_FALSE(SwitchIsOn(Key("TRIGGER3"), "2"));
  EXPECT_TRUE(SwitchIsOn(Key("TRIGGER1"), "x1"));  // malformed: its default, 1
  EXPECT_TRUE(SwitchIsOn(Key("HINT"), std::nullopt));
  EXPECT_FALSE(SwitchIsOn(Key("HINT"), "on"));
  EXPECT_EQ(SwitchText(Key("RUN"), true), "ON");
  EXPECT_EQ(SwitchText(Key("LINKFLG"), false), "0");
}

// SYSTEMICON shows the program's icon only at 0: the switch says what the started program does.
TEST(SystemValue, TheIconSwitchIsOnWhereTheProgramShowsItsIcon) {
  for (const char* value : {"0", "1", "2", "255", "x"}) {
    SCOPED_TRACE(value);
    test::StartedProgram started(std::string("[SYSTEM]\r\nSYSTEMICON=") + value + "\r\n");
    EXPECT_EQ(SwitchIsOn(Key("SYSTEMICON"), value), started.q.tray.programIconShown);
  }
  EXPECT_EQ(SwitchText(Key("SYSTEMICON"), true), "0");
  EXPECT_EQ(SwitchText(Key("SYSTEMICON"), false), "1");
}

TEST(SystemValue, ADefaultGivenToAMissingKeyWritesNothingAndResetGoesBack) {
  SettingsModel model("[SYSTEM]\r\nTRIGGER3=1\r\nRUNX2=800\r\n");
  model.SetSystemText("LINKFLG", "1");
  model.SetSystemText("LINKFLG", "0");
  EXPECT_FALSE(model.Modified());
  model.ResetSystemText("TRIGGER3");
  model.ResetSystemText("RUNX2");
  ASSERT_EQ(model.Writes().size(), 2u);
  EXPECT_EQ(model.Saved(), "[SYSTEM]\r\nTRIGGER3=0\r\nRUNX2=\r\n");
}

}  // namespace
}  // namespace quib::editor
