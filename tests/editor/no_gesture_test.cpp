#include "editor/no_gesture.h"

#include <gtest/gtest.h>

namespace quib::editor {
namespace {

// Each case: the file, the entry whose gesture is taken away, the ACTCODE it gets.
TEST(NoGesture, NoneOnlyWhereTheScanStoppingThereSilencesNothing) {
  struct Case {
    const char* name;
    std::string file;
    std::size_t index;
    std::string code;
  };
  const std::string a = "[CMD0]\r\nDISCRIPTION=a\r\nACTCODE=lr\r\n";
  const std::string b = "[CMD1]\r\nDISCRIPTION=b\r\nACTCODE=rl\r\n";
  const Case cases[] = {
      {"the last entry", a + b, 1, "NONE"},
      {"CMD0 alone: NONE there would end every gesture, window services too", a, 0, ""},
      {"a gesture follows", a + b + "[CMD2]\r\nDISCRIPTION=c\r\nACTCODE=Ll\r\n", 1, ""},
      {"only corners follow", a + b + "[CMD2]\r\nDISCRIPTION=c\r\nDISPLAYPOS=1\r\n", 1, "NONE"},
      {"an empty gesture follows", a + b + "[CMD2]\r\nDISCRIPTION=c\r\nACTCODE=\r\n", 1, "NONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NoGestureCode(SettingsModel(c.file), c.index), c.code);
  }
}

}  // namespace
}  // namespace quib::editor
