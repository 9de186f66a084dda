#include "editor/dropped_file.h"

#include <gtest/gtest.h>

#include "support/sjis.h"

namespace quib::editor {
namespace {

TEST(DroppedFile, TheArgumentIsOneQuotedPathOrNothing) {
  EXPECT_EQ(DroppedPath(""), std::nullopt);
  EXPECT_EQ(DroppedPath("   "), std::nullopt);
  EXPECT_EQ(DroppedPath("\"\""), std::nullopt);
  EXPECT_EQ(DroppedPath(" \"C:\\My Files\\a b.txt\" "), "C:\\My Files\\a b.txt");
  EXPECT_EQ(DroppedPath("C:\\My Files\\a.txt"), "C:\\My Files\\a.txt");
}

struct PathCase {
  std::string path;
  bool isFolder;
  std::string description, workFolder;  // "" for no WORKDIR
};

TEST(DroppedFile, TheCommandOpensThePathNamedByTheFileInItsFolder) {
  // "表" is 0x95 0x5C: its trail byte is a backslash.
  const std::string hyou = test::Sjis("表");
  const std::string longName =
      test::Sjis("あいうえおかきくけこさしすせそたちつてとな");  // 42 bytes
  const std::vector<PathCase> cases = {
      {"C:\\Tools\\notepad.exe", false, "notepad", "C:\\Tools"},
      {"C:\\a.b.txt", false, "a.b", "C:\\"},
      {"C:\\Tools\\.profile", false, ".profile", "C:\\Tools"},
      {"C:\\Tools\\README", false, "README", "C:\\Tools"},
      {"C:\\" + hyou + "\\" + hyou + ".xls", false, hyou, "C:\\" + hyou},
      {"C:\\My.Docs", true, "My.Docs", "C:\\"},
      {"C:\\Tools\\", true, "Tools", "C:\\"},
      {"\\\\server\\share\\x.exe", false, "x", "\\\\server\\share"},
      {"C:\\" + longName + ".txt", false, longName.substr(0, 40), "C:\\"},
      {"C:\\x" + longName + ".txt", false, "x" + longName.substr(0, 38), "C:\\"},
      {"C:\\", true, "C:\\", ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(test::Utf8(c.path));
    Command command = CommandForPath(c.path, c.isFolder);
    EXPECT_EQ(command[CommandField::CMDLINE], c.path);
    EXPECT_EQ(command[CommandField::DISCRIPTION], c.description);
    EXPECT_EQ(command[CommandField::WORKDIR].value_or(""), c.workFolder);
    EXPECT_EQ(command[CommandField::RUNPOS], "111111111");
  }
}

TEST(DroppedFile, TheNewCommandIsAddedAfterTheLastAndNothingElseChanges) {
  const std::string file = "[SYSTEM]\r\nLINK=lr\r\n[CMD0]\r\nCMDLINE=calc.exe\r\n";
  SettingsModel model(file);
  ASSERT_EQ(model.Add(CommandForPath("C:\\Tools\\a b.exe", false)), 1u);
  EXPECT_EQ(model.Saved(),
            file +
                "[CMD1]\r\nDISCRIPTION=a b\r\nCMDLINE=C:\\Tools\\a b.exe\r\nWORKDIR=C:\\Tools\r\n"
                "RUNPOS=111111111\r\n");
}

}  // namespace
}  // namespace quib::editor
