// The check against the load on files made at random: every value, chord and command the check
// says will load is what LoadSettings loads, and it says the load stops exactly where it does.
#include "support/load_against_check.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "check/check_rules.h"
#include "support/check_environment.h"
#include "support/random_settings.h"

namespace quib::test {
namespace {

constexpr int kFiles = 5000;

TEST(LoadAgainstCheck, RandomFilesLoadAsTheCheckSays) {
  std::mt19937 rng(20260102);
  int stops = 0, shown = 0, commands = 0, hotKeys = 0;
  for (int i = 0; i < kFiles; ++i) {
    const std::string file = RandomSettingsFile(rng);
    const auto layout = i % 4 == 0 ? sim::KeyboardLayout::Us : sim::KeyboardLayout::Jp;
    const std::vector<std::string> differences = LoadAgainstCheck(file, layout);
    if (!differences.empty() && shown++ < 5) {
      std::string all;
      for (const std::string& line : differences) all += "\n  " + line;
      ADD_FAILURE() << "file " << i << ":\n" << file << "\ndiffers:" << all;
    }
    const check::CheckResult checked = check::CheckFile(file, CheckOn(layout));
    for (const check::Finding& f : checked.findings) stops += f.code == "range-error";
    for (const check::CommandForecast& c : checked.load.commands) {
      ++commands;
      hotKeys += c.hotKey.code != 0;
    }
  }
  EXPECT_EQ(shown, 0) << shown << " of " << kFiles << " files differ";
  // The files reach the rules that stop the load, not only the easy paths.
  EXPECT_GT(stops, kFiles / 20);
  EXPECT_GT(commands, kFiles);
  EXPECT_GT(hotKeys, kFiles / 4);
}

// A code names one thing: the same code never comes with two severities.
TEST(LoadAgainstCheck, EveryCodeComesWithOneSeverity) {
  std::mt19937 rng(7);
  std::map<std::string, std::set<check::Severity>> seen;
  for (int i = 0; i < kFiles / 3; ++i) {
    for (const check::Finding& f : Check(RandomSettingsFile(rng))) seen[f.code].insert(f.severity);
  }
  for (const auto& [code, severities] : seen) {
    EXPECT_EQ(severities.size(), 1u) << code;
    const check::FindingCode* entry = check::FindFindingCode(code);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(*severities.begin(), entry->severity) << code;
  }
  EXPECT_GT(seen.size(), 25u) << "the files reach few of the codes";
}

}  // namespace
}  // namespace quib::test
