// Reader rules found by running the real private-profile functions on the same files.
#include <gtest/gtest.h>

#include "platform/portable/ini_document.h"
#include "support/sjis.h"

namespace quib {
namespace {

struct Case {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::optional<std::string> expected;
};

TEST(IniDocumentLikeTheRealFunctions, Reads) {
  const std::string cut = std::string(1022, 'c') + test::Sjis("表示");
  const Case cases[] = {
      {"blanks around the names asked for are ignored", "[SYSTEM]\nMODE=1\n", " SYSTEM\t",
       "\vMODE ", "1"},
      {"a value ends at a NUL byte", std::string("[S]\nA=1\0002\n", 10), "S", "A", "1"},
      {"the cut never leaves half a character", "[S]\nA=" + cut + "\n", "S", "A",
       std::string(1022, 'c')},
      {"a UTF-8 signature is not part of the first header", "\xEF\xBB\xBF[S]\nA=1\n", "S", "A",
       "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniDocument(c.file).Find(c.section, c.key), c.expected) << c.what;
  }
}

TEST(IniDocumentLikeTheRealFunctions, WriteFindsTheNameWithoutItsBlanks) {
  IniDocument doc("[SYSTEM]\r\nLINK=lr\r\n");
  EXPECT_EQ(doc.WithValue(" system ", "\tlink ", "Rl"), "[SYSTEM]\r\nLINK=Rl\r\n");
  EXPECT_EQ(IniDocument("").WithValue(" S ", " K ", "v"), "[S]\r\nK=v\r\n");
}

}  // namespace
}  // namespace quib
