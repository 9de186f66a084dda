#include "editor/check_notes.h"

#include <gtest/gtest.h>

#include "support/check_environment.h"

namespace quib::editor {
namespace {

bool HasCode(const std::vector<Finding>& findings, const std::string& code) {
  for (const Finding& f : findings) {
    if (f.code == code) return true;
  }
  return false;
}

TEST(CheckNotes, FindingsOfTheFileAsSavedGoToTheirCommandOrKey) {
  SettingsModel model(
      "[SYSTEM]\r\nMODE=300\r\n"
      "[CMD0]\r\nCMDLINE=a.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\nHOTKEY=Ctrl+Alt+A\r\n"
      "[CMD1]\r\nCMDLINE=b.exe\r\n");
  // The edit, not yet saved, makes the second command's hot key the first one's.
  model.SetText(1, CommandField::HOTKEY, "Ctrl+Alt+A");
  CheckNotes notes = CheckModel(model, test::CheckOn());
  ASSERT_EQ(notes.commands.size(), 2u);
  EXPECT_TRUE(HasCode(FindingsFor(notes.commands[1].findings, "HOTKEY"), "hotkey-duplicate"));
  EXPECT_TRUE(FindingsFor(notes.commands[0].findings, "HOTKEY").empty());
  EXPECT_NE(notes.commands[0].summary.find("\"lr\""), std::string::npos)
      << notes.commands[0].summary;
  std::vector<Finding> mode = FindingsFor(notes.system, "MODE");
  ASSERT_FALSE(mode.empty());
  EXPECT_EQ(mode[0].severity, Severity::Error);
}

}  // namespace
}  // namespace quib::editor
