// The synthesis toolkit's pieces whose faults would not show as a failed file: tuning, and the
// two ways the loops are built.

#include <gtest/gtest.h>

#include <cmath>

#include "tools/artgen/sound/synth.h"

using namespace artgen::synth;

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
  const struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0},   {"A5", 880.0},  {"C4", 261.626}, {"C#4", 277.183}, {"Db4", 277.183},
               {"B3", 246.942}, {"E2", 82.407}, {"H4", 0.0},     {"C", 0.0},       {"", 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(noteHz(c.name), c.hz, 0.01) << c.name;
  EXPECT_EQ(noteHz(nullptr), 0.0);
}

TEST(Synth, WrappedMixRingsOnIntoTheStart) {
  Samples loop(10, 0.0f);
  mixIntoWrapped(loop, Samples{1, 2, 3, 4}, 8, 0.5f);
  EXPECT_EQ(loop, (Samples{1.5f, 2, 0, 0, 0, 0, 0, 0, 0.5f, 1}));
  mixIntoWrapped(loop, Samples{1}, -1);  // before the start means near the end
  EXPECT_EQ(loop[9], 2.0f);
}

TEST(Synth, CrossfadedLoopRunsFromItsEndIntoItsStart) {
  // A ramp has a jump where it is cut; the crossfade must remove it.
  Samples ramp(150);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 150.0f;
  Samples loop = loopCrossfade(ramp, 100, 50);
  ASSERT_EQ(loop.size(), 100u);
  EXPECT_FLOAT_EQ(loop[0], ramp[100]);                   // the start continues the end
  EXPECT_NEAR(loop[99] + 1.0f / 150.0f, loop[0], 1e-6);  // one ordinary step across the seam
  EXPECT_FLOAT_EQ(loop[60], ramp[60]);                   // after the fade, the original
  EXPECT_EQ(loopCrossfade(ramp, 120, 50), ramp) << "too short an input is returned as it is";
}
