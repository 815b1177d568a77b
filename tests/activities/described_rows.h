#pragma once
// An activity against the numbers it is described with, as tables: the sprites of its running
// screen row by row, and its timed behaviour, each row starting something on a fresh run and
// reading one value of the running game a frame either side of each moment (a lock refusing a
// touch a frame before it ends and taking one a frame after, a delay not yet run and then run,
// a fade at a known point of its way).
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

// --- Rows ----------------------------------------------------------------------------------------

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

inline std::string imageOf(const bw::Node* node) {
  auto* sprite = dynamic_cast<const bw::Sprite*>(node);
  return sprite ? sprite->imageFile() : "";
}

// Every row is a sprite of the running screen under `home` (several may share a picture: the
// parent and the place tell them apart) with the row's z-order.
inline void expectRows(const bw::TestDriver& driver, const bw::Node* home,
                       const std::vector<SpriteRow>& rows) {
  ASSERT_NE(home, nullptr);
  for (const SpriteRow& row : rows) {
    SCOPED_TRACE(row.image + (row.parent.empty() ? "" : " in " + row.parent));
    const bw::Node* match = nullptr;
    for (const bw::Node* node : driver.findByImage(row.image)) {
      const bw::Node* parent = node->parent();
      if (row.parent.empty() ? parent != home : imageOf(parent) != row.parent) continue;
      bw::Vec2 expected = row.position;
      if (row.fromParentCentre)
        expected = expected +
                   bw::Vec2{parent->contentSize().width / 2, parent->contentSize().height / 2};
      if (std::fabs(node->positionX() - expected.x) < 1e-3 &&
          std::fabs(node->positionY() - expected.y) < 1e-3)
        match = node;
    }
    ASSERT_NE(match, nullptr) << "no sprite with this picture at (" << row.position.x << ", "
                              << row.position.y << ")";
    EXPECT_EQ(match->localZOrder(), row.z);
  }
}

// --- Moments -------------------------------------------------------------------------------------

// The engine's frames in these tables.
inline constexpr double kFrame = 1.0 / 60;

// A value read `seconds` after the row's start, rounded to whole frames.
struct Moment {
  double seconds;
  double value;
};

template <typename Run>
struct MomentRow {
  std::string what;
  // What starts the row on a fresh run; the moments count from the frame it ends in.
  std::function<void(Run&)> start;
  std::function<double(Run&)> read;
  std::vector<Moment> moments;
  double tolerance = 1e-3;
};

// Plays each row on a run `make` gives, reading its value at each of its moments in turn.
template <typename Run>
void expectMoments(const std::function<std::unique_ptr<Run>()>& make,
                   const std::vector<MomentRow<Run>>& rows) {
  for (const MomentRow<Run>& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<Run> run = make();
    row.start(*run);
    const uint64_t started = run->driver.frames();
    for (const Moment& m : row.moments) {
      const uint64_t due = started + uint64_t(std::lround(m.seconds / kFrame));
      ASSERT_GE(due, run->driver.frames()) << "moments go forward in time";
      run->driver.advanceFrames(due - run->driver.frames());
      EXPECT_NEAR(row.read(*run), m.value, row.tolerance) << "at " << m.seconds << " s";
    }
  }
}

}  // namespace brimwash::testing
