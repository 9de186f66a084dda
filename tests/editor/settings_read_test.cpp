#include "editor/settings_read.h"

#include <gtest/gtest.h>

namespace quib::editor {
namespace {

TEST(SettingsRead, TheSaveRefusesWhatTheOpenRefuses) {
  const struct {
    FileRead read;
    FileRefusal refusal;
  } cases[] = {
      {{ReadState::Read, "[CMD0]\r\nCMDLINE=a\r\n"}, FileRefusal::None},
      {{ReadState::Missing, ""}, FileRefusal::None},
      {{ReadState::Read, "\xEF\xBB\xBF[CMD0]\r\n"}, FileRefusal::Utf8Signature},
      {{ReadState::Read, std::string("\xFF\xFE[\0", 4)}, FileRefusal::Utf16},
      {{ReadState::Read, std::string("\xFE\xFF\0[", 4)}, FileRefusal::Utf16},
      {{ReadState::TooLarge, ""}, FileRefusal::TooLarge},
      {{ReadState::Unreadable, ""}, FileRefusal::Unreadable},
  };
  for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.read), c.refusal) << c.read.bytes;
}

}  // namespace
}  // namespace quib::editor
