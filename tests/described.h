#pragma once
// An activity held to the numbers it is described with, as tables of four kinds:
//   rows      the sprites of its running screen, each in its place at its z-order;
//   samples   a value read at known times after a row's start, on a fresh run per row (a fade at a
//             known point of its way, a delay not yet run and then run);
//   moments   values read a frame before each described moment and at it, along one run;
//   edges     a rule probed on both sides of its edge, on a fresh run per side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"

namespace brimwash::testing {

// The engine's frames in these tables.
inline constexpr double kFrame = 1.0 / 60;

// --- Rows ----------------------------------------------------------------------------------------

inline std::string imageOf(const bw::Node* node) {
  auto* sprite = dynamic_cast<const bw::Sprite*>(node);
  return sprite ? sprite->imageFile() : "";
}

inline size_t childIndex(const bw::Node* node) {
  const auto& siblings = node->parent()->children();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == node) return i;
  return siblings.size();
}

// The sprite showing `image` whose parent is `home` (`parentImage` "") or a sprite showing
// `parentImage`, standing at `position` in its parent's space (counted from the centre of the
// parent's picture when `fromParentCentre`); null when there is none. Several sprites may share a
// picture: the parent and the place tell them apart.
inline const bw::Sprite* spriteInPlace(const bw::TestDriver& driver, const bw::Node* home,
                                       const std::string& image, const std::string& parentImage,
                                       bw::Vec2 position, bool fromParentCentre = false) {
  const bw::Sprite* match = nullptr;
  for (const bw::Node* node : driver.findByImage(image)) {
    const bw::Node* parent = node->parent();
    if (parentImage.empty() ? parent != home : imageOf(parent) != parentImage) continue;
    bw::Vec2 expected = position;
    if (fromParentCentre)
      expected = expected +
                 bw::Vec2{parent->contentSize().width / 2, parent->contentSize().height / 2};
    if (std::fabs(node->positionX() - expected.x) < 1e-3 &&
        std::fabs(node->positionY() - expected.y) < 1e-3)
      match = static_cast<const bw::Sprite*>(node);
  }
  return match;
}

// One described sprite: its picture, its place in its parent's space and its z-order. The parent
// is the node the rows are checked in ("") or the sprite showing `parent`; `fromParentCentre`
// places count from the centre of the parent's picture.
struct SpriteRow {
  std::string image;
  bw::Vec2 position;
  int z = 0;
  std::string parent{};
  bool fromParentCentre = false;
};

// Every row is a sprite of the running screen under `home` with the row's z-order.
inline void expectRows(const bw::TestDriver& driver, const bw::Node* home,
                       const std::vector<SpriteRow>& rows) {
  ASSERT_NE(home, nullptr);
  for (const SpriteRow& row : rows) {
    SCOPED_TRACE(row.image + (row.parent.empty() ? "" : " in " + row.parent));
    const bw::Sprite* match = spriteInPlace(driver, home, row.image, row.parent, row.position,
                                            row.fromParentCentre);
    ASSERT_NE(match, nullptr) << "no sprite with this picture at (" << row.position.x << ", "
                              << row.position.y << ")";
    EXPECT_EQ(match->localZOrder(), row.z);
  }
}

// --- Samples -------------------------------------------------------------------------------------

// A value read `seconds` after the row's start, rounded to whole frames.
struct Sample {
  double seconds;
  double value;
};

template <typename Run>
struct SampledRow {
  std::string what;
  // What starts the row on a fresh run; the samples count from the frame it ends in.
  std::function<void(Run&)> start;
  std::function<double(Run&)> read;
  std::vector<Sample> samples;
  double tolerance = 1e-3;
};

// Plays each row on a run `make` gives, reading its value at each of its samples in turn.
template <typename Run>
void expectSamples(const std::function<std::unique_ptr<Run>()>& make,
                   const std::vector<SampledRow<Run>>& rows) {
  for (const SampledRow<Run>& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<Run> run = make();
    row.start(*run);
    const uint64_t started = run->driver.frames();
    for (const Sample& sample : row.samples) {
      const uint64_t due = started + uint64_t(std::llround(sample.seconds / kFrame));
      ASSERT_GE(due, run->driver.frames()) << "samples go forward in time";
      run->driver.advanceFrames(due - run->driver.frames());
      EXPECT_NEAR(row.read(*run), sample.value, row.tolerance) << "at " << sample.seconds << " s";
    }
  }
}

// --- Moments -------------------------------------------------------------------------------------

// `read` gives `before` a frame before `seconds` after time 0 and `after` at it. What an effect
// does through an action of its own (a tool's entry or exit sound, the tapping hand's showing
// when it is called from an action) is seen `lag` frames after the call: that action first runs
// on the next frame.
//
//   const std::vector<Moment<FuelRun>> moments = {
//       {"the gauge slides in in 0.5 s", 0.5, gaugeShown, 0, 1},
//       {"and the nozzle leaves", 5.0, nozzleLeft, 0, 1, 1},
//   };
//   expectMoments(run, run.driver, moments);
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

// Reads `moments` (in time order) from time 0, the driver's present frame, which a touch (between
// two frames) has just set. Moments due on the same frame are read together: all a frame before,
// then all at it.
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

// --- Edges ---------------------------------------------------------------------------------------

// A rule with an edge: `play` takes a fresh run to just short of the edge (past = false) or just
// past it (past = true); `happened` tells whether the rule's effect took place.
template <typename Run>
struct Edge {
  const char* what;
  std::function<void(Run&, bool past)> play;
  std::function<bool(Run&)> happened;
};

template <typename Run>
void expectEdges(const std::function<std::unique_ptr<Run>()>& make,
                 const std::vector<Edge<Run>>& rows) {
  for (const Edge<Run>& row : rows) {
    for (bool past : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (past ? ", just past the edge" : ", just short of it"));
      std::unique_ptr<Run> run = make();
      row.play(*run, past);
      EXPECT_EQ(row.happened(*run), past);
    }
  }
}

}  // namespace brimwash::testing
