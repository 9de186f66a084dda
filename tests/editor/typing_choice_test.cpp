#include "editor/typing_choice.h"

#include <gtest/gtest.h>

namespace quib::editor {
namespace {

const std::string kFile =
    "[CMD0]\r\nDISCRIPTION=Back\r\nCMDLINE=notepad.exe\r\nOPTION=a.txt\r\nACTCODE=rl\r\n"
    "\r\n[CMD1]\r\nCMDLINE=calc.exe\r\nSENDKEYS=%{LEFT}\r\n";

TEST(TypingChoice, TypingKeepsTheProgramAndIsRefusedUntilItHasKeys) {
  SettingsModel model(kFile);
  ASSERT_FALSE(TypesKeys(model, 0));
  ASSERT_TRUE(TypesKeys(model, 1));

  ChooseTyping(model, 0, true, u"no keys");
  EXPECT_TRUE(TypesKeys(model, 0));
  ASSERT_TRUE(model.FirstRefused());
  EXPECT_EQ(model.FirstRefused()->field, CommandField::SENDKEYS);
  EXPECT_EQ(model.Refused(0, CommandField::SENDKEYS)->note, u"no keys");
  EXPECT_FALSE(model.Modified());

  model.SetText(0, CommandField::SENDKEYS, "%{RIGHT}");
  EXPECT_FALSE(model.FirstRefused());
  EXPECT_EQ(model.Saved(),
            "[CMD0]\r\nDISCRIPTION=Back\r\nCMDLINE=notepad.exe\r\nOPTION=a.txt\r\nACTCODE=rl\r\n"
            "SENDKEYS=%{RIGHT}\r\n\r\n[CMD1]\r\nCMDLINE=calc.exe\r\nSENDKEYS=%{LEFT}\r\n");
}

TEST(TypingChoice, StartingTheProgramAgainEmptiesTheKeysAndNothingElse) {
  SettingsModel model(kFile);
  ChooseTyping(model, 1, false, u"");
  EXPECT_FALSE(TypesKeys(model, 1));
  EXPECT_EQ(model.Saved(),
            "[CMD0]\r\nDISCRIPTION=Back\r\nCMDLINE=notepad.exe\r\nOPTION=a.txt\r\nACTCODE=rl\r\n"
            "\r\n[CMD1]\r\nCMDLINE=calc.exe\r\nSENDKEYS=\r\n");

  // Chosen and taken back before any keys: nothing to write, nothing refused.
  ChooseTyping(model, 0, true, u"no keys");
  ChooseTyping(model, 0, false, u"");
  EXPECT_FALSE(TypesKeys(model, 0));
  EXPECT_FALSE(model.FirstRefused());
  EXPECT_EQ(model.Writes().size(), 1u);
}

}  // namespace
}  // namespace quib::editor
