#include <gtest/gtest.h>

#include "check/check_rules.h"
#include "support/check_environment.h"
#include "support/sjis.h"

namespace quib::check {
namespace {

using quib::test::Sjis;

std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::vector<std::string> EncodingFindings(const std::string& file) {
  std::vector<std::string> found;
  for (const Finding& f : test::Check(file)) {
    if (f.code == "utf16-file" || f.code == "character-lost" || f.code == "utf8-file" ||
        f.code == "utf8-signature" || f.code == "binary-content") {
      found.push_back(f.code + (f.section.empty() ? "" : " [" + f.section + "] " + f.key));
    }
  }
  return found;
}

const std::string kCmd0 = "[CMD0]\r\nCMDLINE=a.exe\r\nACTCODE=lr\r\nRUNPOS=111111111\r\n";

TEST(CheckEncoding, NamesWhatTheProgramWillNotShowAsWritten) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"code page 932, half-width katakana too",
       kCmd0 + "DISCRIPTION=" + Sjis("ﾃｽﾄ表") + "\r\n",
       {}},
      {"UTF-8 with its signature",
       "\xEF\xBB\xBF" + kCmd0 + "DISCRIPTION=テスト\r\n",
       {"utf8-signature"}},
      {"UTF-8 with its signature and characters code page 932 lacks",
       "\xEF\xBB\xBF" + kCmd0 + "OPTION=a표b\r\n",
       {"utf8-signature", "character-lost [CMD0] OPTION"}},
      {"UTF-8 without one",
       kCmd0 + "DISCRIPTION=\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\r\n",
       {"utf8-file"}},
      {"control bytes", kCmd0 + std::string("OPTION=\0\x01\x02\r\n", 12), {"binary-content"}},
      {"UTF-16, every character in code page 932",
       Utf16Le(u"[CMD0]\r\nCMDLINE=a.exe\r\nDISCRIPTION=\uFF83\uFF7D\uFF84\r\n"),
       {"utf16-file"}},
      {"UTF-16 with characters code page 932 lacks",
       Utf16Le(
           u"[CMD0]\r\nCMDLINE=a.exe\r\n  OPTION = a\uD45Cb\r\n[CMD1]\r\nDISCRIPTION=\U0002000B"),
       {"utf16-file", "character-lost [CMD0] OPTION", "character-lost [CMD1] DISCRIPTION"}},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodingFindings(c.file), c.expected) << c.what;
}

// The rules see a UTF-16 file's values as the program reads them.
TEST(CheckEncoding, AUtf16FileIsCheckedLikeItsCodePage932Text) {
  auto codes = [](const std::string& file) {
    std::vector<std::string> found;
    for (const Finding& f : test::Check(file)) {
      if (f.code != "utf16-file") found.push_back(f.code + " " + f.section + " " + f.key);
    }
    return found;
  };
  const std::u16string text = u"[SYSTEM]\r\nMODE=256\r\nINTERVAL=30ms\r\n[CMD0]\r\nACTCODE=lr\r\n";
  EXPECT_EQ(codes(Utf16Le(text)), codes(std::string(text.begin(), text.end())));
  EXPECT_FALSE(codes(Utf16Le(text)).empty());
}

}  // namespace
}  // namespace quib::check
