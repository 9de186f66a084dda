#include "engine/trigger_chord.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/sim_platform.h"

namespace quib {
namespace {

using namespace vk;

struct ChordCase {
  std::int32_t code;
  std::vector<std::int32_t> held;
  std::vector<std::int32_t> free;  // keys of the set that do not block the chord
};

// Every key of Shift, Ctrl, Alt and the two buttons that is not held blocks the chord, except
// where listed; the middle button never blocks.
const ChordCase kCases[] = {
    {0, {Shift}, {}},
    {1, {Shift, Control}, {}},
    {2, {Shift, Menu}, {}},
    {3, {Shift, LButton}, {}},
    {4, {Shift, RButton}, {}},
    {5, {Control}, {}},
    {6, {Control, Menu}, {}},
    {7, {Control, LButton}, {}},
    {8, {Control, RButton}, {}},
    {9, {Menu}, {}},
    {10, {Menu, LButton}, {}},
    {11, {Menu, RButton}, {}},
    {12, {LButton}, {}},
    {13, {LButton, RButton}, {}},
    {14, {RButton}, {}},
    {15, {MButton}, {RButton}},
};

bool Contains(const std::vector<std::int32_t>& keys, std::int32_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(TriggerChord, EachCodeIsCompleteWithItsKeysAndBrokenByEveryOtherKey) {
  for (const ChordCase& c : kCases) {
    SCOPED_TRACE(c.code);
    TriggerChord chord;
    DecodeTriggerChord(c.code, chord);
    sim::SimPlatform sim("/tmp/");
    EXPECT_FALSE(ChordComplete(sim, chord));
    EXPECT_TRUE(ChordReleased(sim, chord));
    for (std::int32_t key : c.held) sim.SetKey(key, true);
    EXPECT_TRUE(ChordComplete(sim, chord));
    EXPECT_FALSE(ChordReleased(sim, chord));
    if (c.held.size() == 2) {
      sim.SetKey(c.held[1], false);
      EXPECT_FALSE(ChordComplete(sim, chord)) << "one held key alone";
      sim.SetKey(c.held[1], true);
    }
    for (std::int32_t other : {Shift, Control, Menu, LButton, RButton, MButton}) {
      if (Contains(c.held, other)) continue;
      sim.SetKey(other, true);
      const bool blocks = other != MButton && !Contains(c.free, other);
      EXPECT_EQ(ChordComplete(sim, chord), !blocks) << "key " << other;
      sim.SetKey(other, false);
    }
  }
}

TEST(TriggerChord, AnUpKeyAloneKeepsTheChordFromBeingReleased) {
  sim::SimPlatform sim("/tmp/");
  TriggerChord chord;
  DecodeTriggerChord(1, chord);
  sim.SetKey(Menu, true);
  EXPECT_FALSE(ChordReleased(sim, chord));
  EXPECT_FALSE(ChordComplete(sim, chord));
  sim.SetKey(Menu, false);
  sim.SetKey(MButton, true);
  EXPECT_TRUE(ChordReleased(sim, chord)) << "the middle button is not one of its keys";
}

TEST(TriggerChord, ACodeOutsideTheTableLeavesTheChordAsItWas) {
  for (std::int32_t code : {-1, 16, 999}) {
    TriggerChord chord;
    DecodeTriggerChord(9, chord);
    DecodeTriggerChord(code, chord);
    TriggerChord alt;
    DecodeTriggerChord(9, alt);
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(chord.held), std::end(chord.held)),
              std::vector<std::int32_t>(std::begin(alt.held), std::end(alt.held)));
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(chord.up), std::end(chord.up)),
              std::vector<std::int32_t>(std::begin(alt.up), std::end(alt.up)));
  }
}

}  // namespace
}  // namespace quib
