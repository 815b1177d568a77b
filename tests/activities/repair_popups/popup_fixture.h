#pragma once
// One close-up run on its own, headless, after the game's own screen fit: added to a plain layer
// of a running scene as the repair adds it (z-order 100, tag 100, grown in from scale 0), with
// the generated pictures, for a chosen car or motorbike. And the three kinds of table the
// close-ups are held to: rows of the running tree, values sampled along a timeline, and edges
// probed on both sides.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/repair/popup_table.h"
#include "app/effects.h"
#include "app/hint_animation.h"
#include "app/scene_frame.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"
#include "tests/described.h"

namespace brimwash::testing {

template <typename Popup>
class PopupRun {
 public:
  explicit PopupRun(Vehicle vehicle = {true, 1}, bw::DriverOptions options = activityOptions())
      : driver(activityApp(vehicle, 2,
                           [] {
                             return sceneWithLayer([](bw::Layer& host) {
                               bw::RefPtr<Popup> opened = makeLayer<Popup>();
                               opened->setScale(0);
                               host.addChild(opened, 100, 100);
                               PopupOpen(opened.get(), {0, 0}, 0);
                             });
                           }),
               std::move(options)) {
    driver.launch();
    popup = dynamic_cast<Popup*>(driver.firstByTag(100));
    if (!popup) ADD_FAILURE() << "the close-up is not open";
  }

  // Lets the close-up grow in.
  void open() { driver.wait(0.6); }
  bool isOpen() const { return popup->parent() != nullptr; }

  // A point of the close-up's own space in the world, where the driver touches.
  bw::Vec2 world(bw::Vec2 p) const { return popup->localToWorld(p); }
  bw::Vec2 world(PopupPoint p) const { return world(bw::Vec2{p.x, p.y}); }
  // The centre of a sprite's box (on the close-up or inside one of its sprites), in the world.
  bw::Vec2 centreOf(const bw::Node* node) const { return centreInWorld(node); }
  void down(bw::Vec2 p, int finger = 0) { driver.touchDown(world(p), finger); }
  void move(bw::Vec2 p, int finger = 0) {
    driver.advanceFrames(1);
    driver.touchMove(world(p), finger);
  }
  void up(bw::Vec2 p, int finger = 0) {
    driver.advanceFrames(1);
    driver.touchUp(world(p), finger);
  }
  void tap(bw::Vec2 p, int finger = 0) { driver.tap(world(p), finger); }

  int countLogLines(const std::string& line) const { return count(driver.logLines(), line); }
  // How many times `sound` has started as an effect.
  int started(const std::string& sound) const { return count(driver.effectsStarted(), sound); }
  // How many praise voices have started.
  int praised() const {
    int voices = 0;
    for (int draw = 1; draw <= 15; ++draw)
      if (const char* voice = praiseSoundFor(draw)) voices += started(voice);
    return voices;
  }
  // The close-up's bursts standing at `at` (its space) over everything at z-order `z`.
  int burstsAt(bw::Vec2 at, int z) const {
    int found = 0;
    for (const bw::Node* burst : driver.findByType("ParticleSystem"))
      found += burst->parent() == popup.get() && burst->position() == at &&
               burst->localZOrder() == z;
    return found;
  }

  bw::TestDriver driver;
  bw::RefPtr<Popup> popup;
};

// --- Rows of the running tree ---------------------------------------------------------------------

// One described sprite of the close-up: its picture, its place in its parent's space (the
// close-up's own space, before its downward shift), z-order, mirroring, turn, opacity and anchor.
struct Row {
  std::string image;
  bw::Vec2 position;
  int z = 0;
  std::string parent{};  // the parent's picture; "" for the close-up itself
  bool flipX = false;
  float rotation = 0;
  int opacity = 255;
  bw::Vec2 anchor{0.5f, 0.5f};
};

// Every row is one sprite of the close-up (sprites sharing a picture are told apart by place),
// and rows of one parent at one z-order are drawn in the order they are given.
inline void expectRows(const bw::TestDriver& driver, const bw::Node* popup,
                       const std::vector<Row>& rows) {
  const bw::Sprite* previous = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.image + " at (" + std::to_string(row.position.x) + ", " +
                 std::to_string(row.position.y) + ")");
    const bw::Sprite* match = spriteInPlace(driver, popup, row.image, row.parent, row.position);
    ASSERT_NE(match, nullptr) << "no sprite with this picture in its place";
    if (previous && previous->parent() == match->parent() && previous->localZOrder() == row.z) {
      EXPECT_LT(childIndex(previous), childIndex(match)) << "drawn after the row before";
    }
    previous = match;
    EXPECT_EQ(match->localZOrder(), row.z);
    EXPECT_EQ(match->flipX(), row.flipX);
    EXPECT_EQ(match->rotation(), row.rotation);
    EXPECT_EQ(match->opacity(), row.opacity);
    EXPECT_EQ(match->anchorPoint(), row.anchor);
  }
}

// --- Timelines ------------------------------------------------------------------------------------

// The close-up's samples and edges: each row on a fresh close-up.
template <typename Popup>
using Timed = SampledRow<PopupRun<Popup>>;

template <typename Popup>
std::unique_ptr<PopupRun<Popup>> freshPopup() {
  return std::make_unique<PopupRun<Popup>>();
}

template <typename Popup>
void expectTimed(const std::vector<Timed<Popup>>& rows) {
  expectSamples<PopupRun<Popup>>(freshPopup<Popup>, rows);
}

template <typename Popup>
void expectEdges(const std::vector<Edge<PopupRun<Popup>>>& rows) {
  expectEdges<PopupRun<Popup>>(freshPopup<Popup>, rows);
}

// 1 when `node` stands at `at` (to a thousandth of a point), else 0: a timeline's reading of a
// place.
inline double isAt(const bw::Node* node, bw::Vec2 at) {
  return std::fabs(node->positionX() - at.x) < 1e-3 && std::fabs(node->positionY() - at.y) < 1e-3;
}

// How far `node` stands from `at`.
inline double distanceTo(const bw::Node* node, bw::Vec2 at) {
  return std::hypot(node->positionX() - at.x, node->positionY() - at.y);
}

// The back-out easing of the slides in (overshoot 1.70158), at a share t of the slide.
inline double backOut(double t) { return 1 + (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158); }

// 1 when the tapping hand shows at `at`.
inline double handShowsAt(const HintAnimation* hint, bw::Vec2 at) {
  return hint->tapHandSprite->isVisible() && isAt(hint->tapHandSprite, at);
}

}  // namespace brimwash::testing
