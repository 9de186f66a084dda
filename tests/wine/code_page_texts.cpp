// The settings file's texts are code page 932 whatever the system's ANSI code page is, and the
// one write leaves every other byte alone. scripts/wine-tests runs these cases under the code
// pages 932, 936 and 1252.
#include <gtest/gtest.h>

#include "driver.h"

namespace quib::wine {
namespace {

bool Exists(const std::string& utf8Path) {
  return GetFileAttributesW(Wide(utf8Path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Half-width katakana are the first texts a conversion through the ANSI code page breaks.
TEST(CodePageTexts, KatakanaArriveUnchangedAndTheLinkWriteKeepsEveryOtherByte) {
  Installation at("CodePageTexts");
  const std::string program = at.folder() + "ﾌﾟﾛｰﾌﾞ.exe";
  const std::string work = at.folder() + "ﾜｰｸ";
  CopyFileW(Wide(at.folder() + "probe.exe").c_str(), Wide(program).c_str(), FALSE);
  CreateDirectoryW(Wide(work).c_str(), nullptr);
  if (!Exists(program) || !Exists(work)) {
    GTEST_SKIP() << "this session's file names cannot hold katakana (no UTF-8 Unix locale)";
  }
  const std::string before =
      "; ﾒﾓ: 設定\r\n[SYSTEM]\r\nMODE=1\r\nLINKFLG=1\r\nLINK=old\r\n\r\n"
      "[CMD0]\r\nDISCRIPTION=ﾃｽﾄ「ｶﾅ」\r\nCMDLINE=" +
      program + "\r\nOPTION=ﾃｽﾄ \"ｶﾅ ｶﾅ\"\r\nWORKDIR=" + work +
      "\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n\r\n\r\n[CMD1]\r\nDISCRIPTION=ｷｬﾝｾﾙ\r\n";
  at.WriteSettings(before);
  QuibProcess quib(at);

  Gesture({VK_SHIFT, VK_CONTROL}, {300, 400}, {600, 400});
  HWND box = quib.WaitForBox("QUIB プログラムの実行確認");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box), "\"ﾃｽﾄ「ｶﾅ」\"\r  を実行します。");
  Answer(box, IDOK);
  ASSERT_TRUE(at.WaitForProbeRecords(1)) << at.ProbeLog();
  const auto record = at.ProbeRecords()[0];
  EXPECT_EQ(record.exe, "ﾌﾟﾛｰﾌﾞ.exe");
  EXPECT_EQ(record.arguments, "ﾃｽﾄ \"ｶﾅ ｶﾅ\"");
  EXPECT_EQ(record.folder, work);

  std::string expected = Cp932(before);
  expected.replace(expected.find("LINK=old"), 8, "LINK=lr");
  EXPECT_TRUE(WaitFor([&] { return at.SettingsBytes() == expected; })) << "the file is now:\n"
                                                                       << at.SettingsBytes();
}

}  // namespace
}  // namespace quib::wine
