// Random edit sessions over a corpus of odd settings files; the checks are in the session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "support/settings_edits.h"

namespace quib::test {
namespace {

const std::string kCommands =
    "\r\n[CMD0]\r\nDISCRIPTION=One\r\nCMDLINE=one.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n"
    "[CMD1]\r\nCMDLINE=two.exe\r\nHOTKEY=Ctrl+Alt+T\r\n"
    "[CMD2]\r\nDISCRIPTION=Three\r\nCMDLINE=three.exe\r\nMYNOTE=keep\r\n";
// Past the gap at CMD3: sections Quib.exe does not load until a command fills it.
const std::string kHidden =
    "[CMD4]\r\nDISCRIPTION=wipe\r\nCMDLINE=format.bat\r\nHOTKEY=Ctrl+Alt+F\r\n"
    "[CMD5]\nCMDLINE=x.bat\n[CMD7]\nCMDLINE=far.bat\n";

// The corpus file alone, followed by commands, by commands and hidden sections, and after them.
std::string Variant(const std::string& file, int variant) {
  switch (variant) {
    case 0:
      return file;
    case 1:
      return file + kCommands;
    case 2:
      return file + kCommands + kHidden;
    default:
      return kCommands + kHidden + file;
  }
}

TEST(SettingsEditSessions, EverySaveLoadsTheListAndKeepsWhatNoEditTouched) {
  std::mt19937 random(26);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUIB_INI_CORPUS)) {
    if (entry.path().extension() != ".ini") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ++files;
    for (int variant = 0; variant < 4; ++variant) {
      for (int session = 0; session < 6; ++session) {
        std::string choices(400, '\0');
        for (char& b : choices) b = static_cast<char>(random() & 0xFF);
        Choices c(choices);
        std::string failure = EditSession(Variant(bytes.str(), variant), c);
        EXPECT_EQ(failure, "") << entry.path().filename() << " variant " << variant << " session "
                               << session;
      }
    }
  }
  EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace quib::test
