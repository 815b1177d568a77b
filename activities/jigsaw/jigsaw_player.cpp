/*
 * Solves the puzzle with simulated touches alone, reading the screen's public state to decide
 * where to touch and when to stop. The solver first waits until touches are taken, then keeps
 * dragging the topmost offered piece home, reading the offered thumbnails afresh each round
 * because every placement changes them. Failures travel up as text, and an empty string means
 * success.
 */
#include "activities/jigsaw/jigsaw_player.h"

#include <algorithm>
#include <cmath>

#include "activities/player_steps.h"
#include "activities/jigsaw/jig_saw.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

// The solver's finger.
constexpr int kFinger = 0;

bool isOffered(const bw::Sprite& thumb) {
  return thumb.scaleX() > 0 && thumb.tag() != JIgSaw::kPlacedThumbTag && thumb.opacity() == 255;
}

// lastShown starts at 3 and grows by one per placed piece, so 12 pieces are done at 12 + 4 - 1 =
// 15. With no pieces the sum would be 3, the starting value, so the pieceCount test keeps an empty
// board from counting as complete.
bool isComplete(const JIgSaw& jigsaw) {
  return jigsaw.pieceCount > 0 && jigsaw.lastShown == jigsaw.pieceCount + JIgSaw::kSlotCount - 1;
}

}  // namespace

JIgSaw* runningJigsaw(const bw::TestDriver& driver) {
  return dynamic_cast<JIgSaw*>(driver.mainLayer());
}

std::vector<int> offeredPieces(const JIgSaw& jigsaw) {
  std::vector<int> offered;
  for (int i = 0; i < jigsaw.pieceCount; ++i)
    if (isOffered(*jigsaw.thumbs[i])) offered.push_back(i);
  // Top slot first: the slots are stacked downwards.
  std::stable_sort(offered.begin(), offered.end(), [&](int a, int b) {
    return jigsaw.thumbs[a]->positionY() > jigsaw.thumbs[b]->positionY();
  });
  return offered;
}

bool jigsawTakesTouches(const JIgSaw& jigsaw) {
  return jigsaw.touchListener && jigsaw.touchListener->isEnabled() && jigsaw.boardSprite &&
         jigsaw.boardSprite->runningActionCount() == 0;
}

// The screen must already take touches, since this does not wait for them.
std::string dragPieceHome(bw::TestDriver& driver, int piece, double dragSeconds) {
  JIgSaw* jigsaw = runningJigsaw(driver);
  if (!jigsaw) return "no jigsaw is running";
  if (piece < 0 || piece >= jigsaw->pieceCount) return "there is no piece " + std::to_string(piece);

  // Points in the layer's space, touched in world space.
  const bw::Vec2 grip = boxCentre(jigsaw->thumbs[piece]->boundingBox());
  // The finger stops 100 below the target because the held piece is drawn that far above it: a
  // target at y 500 needs the finger at y 400.
  const bw::Vec2 home = jigsaw->targetPos[piece] - bw::Vec2{0, JIgSaw::kLiftAboveFinger};
  driver.touchDown(jigsaw->localToWorld(grip), kFinger);
  if (jigsaw->selectedPiece != piece) {
    driver.touchUp(jigsaw->localToWorld(grip), kFinger);
    return "touching thumbnail " + std::to_string(piece) + " did not pick up its piece";
  }

  // One move per frame at 60 frames a second, so 0.5 s gives 30 moves; even a zero duration gets
  // one move, straight to the end point.
  const int steps = std::max(1, int(std::lround(dragSeconds * 60)));
  bw::Vec2 finger = grip;
  for (int k = 1; k <= steps && jigsaw->selectedPiece == piece; ++k) {
    driver.advanceFrames(1);
    finger = lerp(grip, home, float(k) / float(steps));
    driver.touchMove(jigsaw->localToWorld(finger), kFinger);
  }
  // Read before the finger lifts, because lifting also returns a piece that is still held, and -1
  // would then no longer prove a snap.
  const bool snapped = jigsaw->selectedPiece == -1;
  driver.advanceFrames(1);
  driver.touchUp(jigsaw->localToWorld(finger), kFinger);

  if (!snapped) return "piece " + std::to_string(piece) + " did not snap over its target";
  if (jigsaw->thumbs[piece]->tag() != JIgSaw::kPlacedThumbTag ||
      jigsaw->pieces[piece]->position() != jigsaw->targetPos[piece])
    return "piece " + std::to_string(piece) + " is not on its target";
  return {};
}

JigsawSolveResult solveJigsaw(bw::TestDriver& driver, const JigsawSolveOptions& options) {
  JigsawSolveResult result;
  JIgSaw* jigsaw = runningJigsaw(driver);
  if (!jigsaw) {
    result.failure = "no jigsaw is running";
    return result;
  }
  const double start = driver.time();
  while (!jigsawTakesTouches(*jigsaw)) {
    if (driver.time() - start > options.startTimeoutSeconds) {
      result.failure = "the jigsaw took no touches";
      return result;
    }
    driver.advanceFrames(1);
  }

  while (!isComplete(*jigsaw)) {
    const std::vector<int> offered = offeredPieces(*jigsaw);
    // Stopping here keeps the loop from spinning forever, as only the wait for touches has a
    // timeout.
    if (offered.empty()) {
      result.failure = "no thumbnail is offered, yet the puzzle is not complete";
      return result;
    }
    result.failure = dragPieceHome(driver, offered.front(), options.dragSeconds);
    if (!result.failure.empty()) return result;
    ++result.placed;
    // This pause also follows the last piece, so it is the time the screen gets before the next
    // button is checked.
    driver.wait(options.pauseSeconds);
  }

  result.completed = nextButtonShows(jigsaw->settingPanel);
  if (!result.completed) result.failure = "the puzzle is complete but the next button is hidden";
  return result;
}

PlayResult playJigsaw(bw::TestDriver& driver) {
  const JigsawSolveResult result = solveJigsaw(driver);
  return {result.completed, result.failure};
}

}  // namespace brimwash
