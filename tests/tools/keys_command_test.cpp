#include <gtest/gtest.h>

#include "command_output.h"

namespace quibtool {
namespace {

TEST(KeysCommand, PrintsOneLineOrOneJsonObjectPerEvent) {
  CommandOutput plain = RunCommand(KeysCommand, {"%{F4}"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "down 18\ndown 115\nup 115\nup 18\n");

  // A UTF-8 argument becomes code page 932: the double-byte character is posted as bytes.
  CommandOutput json = RunCommand(KeysCommand, {"--json", "--layout", "jp", ")\xE3\x81\x82"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\"event\":\"key\",\"vk\":16,\"up\":false}\n"
            "{\"event\":\"key\",\"vk\":57,\"up\":false}\n"
            "{\"event\":\"key\",\"vk\":57,\"up\":true}\n"
            "{\"event\":\"key\",\"vk\":16,\"up\":true}\n"
            "{\"event\":\"char\",\"byte\":130}\n"
            "{\"event\":\"char\",\"byte\":160}\n");

  EXPECT_EQ(RunCommand(KeysCommand, {"--layout", "us", ")"}).out,
            "down 16\ndown 48\nup 48\nup 16\n");
  EXPECT_EQ(RunCommand(KeysCommand, {"--", "--x"}).out,
            "down 189\nup 189\ndown 189\nup 189\ndown 88\nup 88\n");
  EXPECT_EQ(RunCommand(KeysCommand, {""}).out, "");
}

TEST(KeysCommand, RefusesBadArguments) {
  const Args usage[] = {{}, {"a", "b"}, {"--layout"}, {"--layout", "fr", "a"}, {"--xml", "a"}};
  for (const Args& args : usage) {
    CommandOutput run = RunCommand(KeysCommand, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: quibtool keys"), std::string::npos);
  }
  CommandOutput bad =
      RunCommand(KeysCommand, {"\xE2\x82\xAC"});  // the euro sign has no code page 932 byte
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("code page 932"), std::string::npos);
}

}  // namespace
}  // namespace quibtool
