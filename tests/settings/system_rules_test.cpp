#include "settings/system_rules.h"

#include <gtest/gtest.h>

#include "load_fixture.h"

namespace quib::test {
namespace {

using SystemRules = LoadFixture;

// Every key whose rule has a range is loaded just outside it, and the load does what the
// schema's rule says: a new key with a rule gets this test for free.
TEST_F(SystemRules, TheLoadDoesWhatEachKeysRuleSays) {
  int breaches = 0;
  for (const SystemKey& key : SystemKeys) {
    if (key.rule.breach == Breach::None || key.kind != KeyKind::Integer) continue;
    for (std::int64_t outside : {std::int64_t{key.rule.low} - 1, std::int64_t{key.rule.high} + 1}) {
      if (outside < -IntegerMax || outside > IntegerMax) continue;
      SCOPED_TRACE(std::string(key.name) + "=" + std::to_string(outside));
      ++breaches;
      q.system = SystemSettings{};
      q.derived = DerivedSettings{};
      q.derived.selectCode = q.derived.serviceCode = 9;  // what an earlier load left
      const std::string error =
          Load("[SYSTEM]\r\n" + std::string(key.name) + "=" + std::to_string(outside) + "\r\n");
      const RuleResult rule = ApplyRange(key.rule, static_cast<std::int32_t>(outside));
      switch (key.rule.breach) {
        case Breach::StopsLoad:
          EXPECT_EQ(rule.outcome, Outcome::StopsLoad);
          EXPECT_EQ(error, "範囲ﾁｪｯｸｴﾗｰ");
          break;
        case Breach::KeepsLowBits:
          EXPECT_EQ(error, "");
          EXPECT_EQ(StoredInteger(q.system, key), outside & 0xFF);
          EXPECT_EQ(rule.value, outside & 0xFF);
          break;
        case Breach::Ignored:
          EXPECT_EQ(error, "");
          EXPECT_EQ(StoredInteger(q.system, key), outside);  // kept as read
          EXPECT_EQ(rule.outcome, Outcome::Ignored);
          // The chord of this key keeps its code; the other one takes its default.
          EXPECT_EQ((q.derived.selectCode == 9) + (q.derived.serviceCode == 9), 1);
          break;
        case Breach::None:
          break;
      }
    }
  }
  EXPECT_GT(breaches, 20);
}

}  // namespace
}  // namespace quib::test
