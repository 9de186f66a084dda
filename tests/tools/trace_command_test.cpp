// quibtool trace, driven in-process: its output contract and its refusals.
#include <gtest/gtest.h>

#include "command_output.h"

namespace quibtool {
namespace {

TEST(TraceCommand, PrintsTheTraceOrItsWholeGeometry) {
  struct Case {
    Args args;
    const char* out;
  };
  const Case cases[] = {
      {{"100,300", "200,300", "300,300"}, "lr\n"},
      {{"5,5"}, "\n"},
      {{"--nutral", "1", "0,0", "100,100", "45,45", "55,55"}, "lRlR\n"},
      {{"0,0", "100,100", "45,45", "55,55", "--nutral", "-1"}, "\n"},
      {{"--json", "100,200", "+300,210", "250,205"},
       "{\"trace\":\"lr\",\"span\":[200,10],\"box\":[100,200,300,400],\"mid\":[200,300],"
       "\"neutral\":[140,260,240,360]}\n"},
      {{"--nutral", "0", "--json", "-1800,-300", "-1600,-300"},
       "{\"trace\":\"lr\",\"span\":[200,0],\"box\":[-1800,-300,-1600,-100],\"mid\":[-1700,-200],"
       "\"neutral\":[-1600,-1800,-100,-300]}\n"},
  };
  for (const Case& c : cases) {
    const CommandOutput o = RunCommand(TraceCommand, c.args);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, "");
  }
}

TEST(TraceCommand, UsesTheFirstFiftySamplesAndSaysSo) {
  Args args;
  for (int i = 0; i < 50; ++i) args.push_back(std::to_string(i % 2 * 100) + ",0");
  EXPECT_EQ(RunCommand(TraceCommand, args).out, "lrlrlrlrl\n");
  args.push_back("500,500");  // would widen the box and turn the stroke into another trace
  const CommandOutput o = RunCommand(TraceCommand, args);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "lrlrlrlrl\n");
  EXPECT_NE(o.err.find("the first 50"), std::string::npos);
}

TEST(TraceCommand, RefusesWhatIsNotASampleWithAUsageError) {
  const Args refused[] = {{},
                          {"--json"},
                          {"1,2,3"},
                          {"1;2"},
                          {"x,1"},
                          {"1,"},
                          {"--nutral"},
                          {"--nutral", "5x", "1,1"},
                          {"100000001,0"},
                          {"0,-100000001"}};
  for (const Args& args : refused) {
    const CommandOutput o = RunCommand(TraceCommand, args);
    EXPECT_EQ(o.status, 2) << testing::PrintToString(args);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("usage: quibtool trace"), std::string::npos);
  }
}

}  // namespace
}  // namespace quibtool
