#pragma once
// The jigsaw run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the pieces snap by their real sizes).
#include "activities/jigsaw/jig_saw.h"
#include "activities/jigsaw/jigsaw_player.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// A driver with the jigsaw of `vehicle` launched, as the router opens it at step 1.
class JigsawRun : public ActivityRun<JIgSaw, 1> {
 public:
  using ActivityRun::ActivityRun;

  HintAnimation& hint() const { return *screen().hint; }

  // The centre of piece i's thumbnail, in the layer.
  bw::Vec2 thumbCentre(int i) const {
    const bw::Rect box = screen().thumbs[i]->boundingBox();
    return {box.midX(), box.midY()};
  }
  // Waits until the screen takes touches (2 s after creation).
  void waitForTouches() { driver.wait(JIgSaw::kTouchStartDelay + 0.1); }

  void down(int piece, int finger = 0) { ActivityRun::down(thumbCentre(piece), finger); }
  // Moves the finger so that the held piece's centre is at `pieceCentre`.
  void movePieceTo(bw::Vec2 pieceCentre, int finger = 0) {
    move(pieceCentre - bw::Vec2{0, JIgSaw::kLiftAboveFinger}, finger);
  }
  void up(int finger = 0) { ActivityRun::up(kLayerMiddle, finger); }
};

}  // namespace brimwash::testing
