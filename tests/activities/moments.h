#pragma once
// An activity's timeline as a table: each described moment read a frame before it is due and at
// it, from a time 0 that a touch (between two frames) has just set. Moments due on the same frame
// are read together: all a frame before, then all at it.
//
//   const std::vector<Moment<FuelRun>> moments = {
//       {"the gauge slides in in 0.5 s", 0.5, gaugeShown, 0, 1},
//       {"and the nozzle leaves", 5.0, nozzleLeft, 0, 1, 1},
//   };
//   expectMoments(run, run.driver, moments);
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/testing/test_driver.h"

namespace brimwash::testing {

// `read` gives `before` a frame before `seconds` after time 0 and `after` at it. What an effect
// does through an action of its own (a tool's entry or exit sound, the tapping hand's showing
// when it is called from an action) is seen `lag` frames after the call: that action first runs
// on the next frame.
template <typename Run>
struct Moment {
  const char* what;
  double seconds;
  std::function<double(Run&)> read;
  double before, after;
  int lag = 0;
};

// The first frame at which something `seconds` after time 0 has happened.
inline uint64_t edgeFrames(double seconds) { return uint64_t(std::ceil(seconds * 60 - 1e-6)); }

// Reads `moments` (in time order) from time 0, the driver's present frame.
template <typename Run>
void expectMoments(Run& run, bw::TestDriver& driver, const std::vector<Moment<Run>>& moments) {
  const uint64_t zero = driver.frames();
  auto due = [zero](const Moment<Run>& m) {
    return zero + edgeFrames(m.seconds) + uint64_t(m.lag);
  };
  for (size_t i = 0, next = 0; i < moments.size(); i = next) {
    const uint64_t edge = due(moments[i]);
    for (next = i; next < moments.size() && due(moments[next]) == edge;) ++next;
    ASSERT_GE(edge - 1, driver.frames()) << moments[i].what << ": moments go forward in time";
    driver.advanceFrames(edge - 1 - driver.frames());
    for (size_t k = i; k < next; ++k)
      EXPECT_EQ(moments[k].read(run), moments[k].before)
          << moments[k].what << ", a frame before " << moments[k].seconds << " s";
    driver.advanceFrames(1);
    for (size_t k = i; k < next; ++k)
      EXPECT_EQ(moments[k].read(run), moments[k].after)
          << moments[k].what << ", at " << moments[k].seconds << " s";
  }
}

}  // namespace brimwash::testing
