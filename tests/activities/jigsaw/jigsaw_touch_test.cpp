// Playing the jigsaw by touch: picking a piece, lifting it unmoved, the snap at the edge of the
// piece's picture, the hints, the refill of freed slots, completion at the last piece, and a
// second finger, a lost up and the app leaving the screen.
#include <algorithm>

#include "tests/activities/jigsaw/jigsaw_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::JigsawRun;
using testing::Vehicle;

bool isParked(const bw::Node* node, bw::Vec2 park) { return node->position() == park; }

TEST(JigsawTouch, SelectingBlinksThePlaceAndLiftingUnmovedChangesNothing) {
  JigsawRun run({true, 2});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const int i = jigsaw.thumbOrder[1];

  run.down(i);
  EXPECT_EQ(jigsaw.selectedPiece, i);
  EXPECT_TRUE(isParked(run.hint().tapHandSprite, HintAnimation::kPark));
  run.driver.wait(0.7);
  EXPECT_LE(run.hint().arrowSprite->position().distance(jigsaw.targetPos[i]), 15.01f);
  // The place blinks up to 150 and back.
  uint8_t brightest = 0;
  for (int f = 0; f < 40; ++f) {
    run.driver.advanceFrames(1);
    brightest = std::max(brightest, jigsaw.targetPieces[i]->opacity());
  }
  EXPECT_EQ(brightest, 150);
  // The thumbnail stays until the first move.
  EXPECT_EQ(jigsaw.thumbs[i]->opacity(), 255);

  run.up();
  EXPECT_EQ(jigsaw.selectedPiece, -1);
  EXPECT_EQ(jigsaw.thumbs[i]->opacity(), 255);
  EXPECT_EQ(jigsaw.pieces[i]->position(), JIgSaw::kPiecePark);
  EXPECT_EQ(jigsaw.targetPieces[i]->opacity(), 0);
  EXPECT_EQ(jigsaw.targetPieces[i]->runningActionCount(), 0u);
  EXPECT_TRUE(isParked(run.hint().arrowSprite, HintAnimation::kArrowPark));
  EXPECT_EQ(jigsaw.lastShown, 3);
  EXPECT_NE(jigsaw.thumbs[i]->tag(), JIgSaw::kPlacedThumbTag);
}

TEST(JigsawTouch, APieceSnapsOnceItsBoxCoversItsTargetAndLandsExactlyOnIt) {
  JigsawRun run({false, 1});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const int i = jigsaw.thumbOrder[2];
  const bw::Vec2 target = jigsaw.targetPos[i];
  const bw::Size size = jigsaw.pieces[i]->contentSize();
  ASSERT_GT(size.width, 0) << "the piece pictures are missing";

  run.down(i);
  // Just short of covering the target: right of it, and above it.
  for (bw::Vec2 miss :
       {target + bw::Vec2{size.width / 2 + 2, 0}, target + bw::Vec2{0, size.height / 2 + 2}}) {
    run.movePieceTo(miss);
    EXPECT_EQ(jigsaw.selectedPiece, i);
    EXPECT_NEAR(jigsaw.pieces[i]->positionX(), miss.x, 0.01);
    EXPECT_NEAR(jigsaw.pieces[i]->positionY(), miss.y, 0.01);
    EXPECT_EQ(jigsaw.pieces[i]->localZOrder(), 10);
    EXPECT_EQ(jigsaw.thumbs[i]->opacity(), 0);
  }
  // Just covering it, with most of the piece off its place.
  run.movePieceTo(target + bw::Vec2{size.width / 2 - 2, size.height / 2 - 2});
  EXPECT_EQ(jigsaw.selectedPiece, -1);
  EXPECT_EQ(jigsaw.pieces[i]->position(), target);
  EXPECT_EQ(jigsaw.pieces[i]->localZOrder(), 1);
  EXPECT_EQ(jigsaw.thumbs[i]->tag(), JIgSaw::kPlacedThumbTag);
  EXPECT_EQ(jigsaw.tag(), JIgSaw::kFirstPlacedTag);
  EXPECT_EQ(jigsaw.targetPieces[i]->opacity(), 0);
  EXPECT_EQ(jigsaw.targetPieces[i]->runningActionCount(), 0u);
  EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), 1);
  // The burst stands on the place above the pieces (z 100), below the hints and the panel.
  const std::vector<bw::Node*> bursts = run.driver.findByType("ParticleSystem");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->parent(), &jigsaw);
  EXPECT_EQ(bursts[0]->position(), target);
  EXPECT_EQ(bursts[0]->localZOrder(), 100);
  // The praise voice: its 3 s cool-down runs on the layer, and it played what the draw gave.
  EXPECT_EQ(jigsaw.runningActionCount(), 1u);
  const std::vector<std::string> praise = {"amazing.mp3",
                                           "awesome.mp3",
                                           "beautiful.mp3",
                                           "excellent.mp3",
                                           "fantastic.mp3",
                                           "great.mp3",
                                           "perfect.mp3",
                                           "welldone.mp3",
                                           "wonderful.mp3",
                                           "you_are_very_telented.mp3",
                                           "you_have_got_skills.mp3"};
  const std::vector<std::string> started = run.driver.effectsStarted();
  EXPECT_NE(std::find_first_of(started.begin(), started.end(), praise.begin(), praise.end()),
            started.end())
      << "seed 1 draws a voice for the first placement";

  // The finger, still down, drags nothing; lifting it returns nothing.
  run.movePieceTo({650, 600});
  run.up();
  EXPECT_EQ(jigsaw.pieces[i]->position(), target);
  EXPECT_EQ(jigsaw.thumbs[i]->opacity(), 0);
}

TEST(JigsawTouch, TheHandGoesAtTheFirstSelectionAndTheArrowAtTheFirstPlacement) {
  JigsawRun run({true, 9});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const HintAnimation& hint = run.hint();
  const int a = jigsaw.thumbOrder[0], b = jigsaw.thumbOrder[1], c = jigsaw.thumbOrder[2];

  // Before any placement every selection shows the arrow over its target after 0.6 s.
  run.down(a);
  run.up();
  run.down(b);
  run.driver.wait(0.5);
  EXPECT_TRUE(isParked(hint.arrowSprite, HintAnimation::kArrowPark));
  run.driver.wait(0.2);
  EXPECT_LE(hint.arrowSprite->position().distance(jigsaw.targetPos[b]), 15.01f);

  run.movePieceTo(jigsaw.targetPos[b]);
  EXPECT_TRUE(isParked(hint.arrowSprite, HintAnimation::kArrowPark));
  run.up();

  // After it, neither the arrow nor the hand comes back, but the place still blinks.
  run.down(c);
  run.driver.wait(1.5);
  EXPECT_TRUE(isParked(hint.arrowSprite, HintAnimation::kArrowPark));
  EXPECT_TRUE(isParked(hint.tapHandSprite, HintAnimation::kPark));
  EXPECT_GT(jigsaw.targetPieces[c]->runningActionCount(), 0u);
  run.up();
  EXPECT_TRUE(isParked(hint.tapHandSprite, HintAnimation::kPark));
}

TEST(JigsawTouch, OnlyFourThumbnailsAreOfferedAndFreedSlotsTakeTheNextInOrder) {
  JigsawRun run({true, 6});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const int n = jigsaw.pieceCount;

  for (int placed = 0; placed < n; ++placed) {
    SCOPED_TRACE(placed);
    const std::vector<int> offered = offeredPieces(jigsaw);
    ASSERT_EQ(int(offered.size()), std::min(JIgSaw::kSlotCount, n - placed));
    // Any slot may go first: take them bottom, top, then the ones between.
    const int piece = offered[(placed * 3 + 3) % offered.size()];
    const bw::Vec2 slot = jigsaw.thumbs[piece]->position();
    ASSERT_EQ(dragPieceHome(run.driver, piece, 0.3), "");
    EXPECT_EQ(jigsaw.lastShown, 4 + placed);

    const int next = 4 + placed;
    if (next < n) {
      const bw::Sprite* refill = jigsaw.thumbs[jigsaw.thumbOrder[next]];
      EXPECT_EQ(refill->scaleX(), 1);
      EXPECT_EQ(refill->position(), slot);
    }
    for (int k = next + 1; k < n; ++k) EXPECT_EQ(jigsaw.thumbs[jigsaw.thumbOrder[k]]->scaleX(), 0);
  }
}

struct CompletionCase {
  Vehicle vehicle;
  int pieceCount;
};

TEST(JigsawTouch, CompletesExactlyAtTheLastPlacement) {
  for (const CompletionCase& c : {CompletionCase{{false, 11}, 8}, CompletionCase{{true, 2}, 12},
                                  CompletionCase{{true, 10}, 14}}) {
    SCOPED_TRACE(testing::vehicleName(c.vehicle));
    JigsawRun run(c.vehicle);
    run.waitForTouches();
    JIgSaw& jigsaw = run.screen();
    ASSERT_EQ(jigsaw.pieceCount, c.pieceCount);
    const std::string back = jigsaw.backSprite->imageFile();
    const bw::Node* next = jigsaw.settingPanel->items[4];

    for (int placed = 1; placed < c.pieceCount; ++placed)
      ASSERT_EQ(dragPieceHome(run.driver, offeredPieces(jigsaw).front(), 0.2), "");
    run.driver.wait(1.1);
    EXPECT_EQ(jigsaw.backSprite->imageFile(), back);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(count(run.driver.effectsStarted(), "cheer.mp3"), 0);

    const int last = offeredPieces(jigsaw).front();
    ASSERT_EQ(dragPieceHome(run.driver, last, 0.2), "");
    EXPECT_EQ(jigsaw.lastShown, c.pieceCount + 3);
    std::string front = back;
    front.replace(front.find("Back"), 4, "Front");
    EXPECT_EQ(jigsaw.backSprite->imageFile(), front);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(count(run.driver.effectsStarted(), "cheer.mp3"), 1);
    EXPECT_FALSE(jigsaw.touchListener->isEnabled());
    EXPECT_GT(jigsaw.boardSprite->runningActionCount(), 0u);

    run.driver.wait(1.0);
    EXPECT_EQ(jigsaw.sidePanel->position(), bw::Vec2(-920, 381));
    for (const bw::Sprite* piece : jigsaw.pieces) EXPECT_EQ(piece->opacity(), 0);
    EXPECT_TRUE(jigsaw.touchListener->isEnabled());
    EXPECT_EQ(jigsaw.boardSprite->runningActionCount(), 0u);
  }
}

TEST(JigsawTouch, CancellingATouchReturnsThePieceAsLiftingDoes) {
  JigsawRun run({false, 7});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const int i = jigsaw.thumbOrder[3];
  run.down(i);
  run.movePieceTo({650, 700});
  run.driver.touchCancel(run.world({650, 600}));
  EXPECT_EQ(jigsaw.selectedPiece, -1);
  EXPECT_EQ(jigsaw.thumbs[i]->opacity(), 255);
  EXPECT_EQ(jigsaw.pieces[i]->position(), JIgSaw::kPiecePark);
  EXPECT_EQ(jigsaw.pieces[i]->localZOrder(), 1);
  EXPECT_EQ(jigsaw.targetPieces[i]->opacity(), 0);
}

// A finger whose up was lost (down again while its touch is in progress), or a touch in progress
// when the app leaves the screen, returns the held piece, so the puzzle can still be finished.
TEST(JigsawTouch, ALostUpOrGoingToTheBackgroundReturnsTheHeldPiece) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "lost up");
    JigsawRun run({true, 1});
    run.waitForTouches();
    JIgSaw& jigsaw = run.screen();
    const int i = jigsaw.thumbOrder[0];
    run.down(i, 1);
    ASSERT_EQ(jigsaw.selectedPiece, i);
    if (background) {
      run.driver.enterBackground();
      EXPECT_EQ(jigsaw.selectedPiece, -1);
      run.driver.enterForeground();
    } else {
      run.driver.touchDown({1230, 568}, 1);
      run.driver.touchUp({1230, 568}, 1);
    }
    EXPECT_EQ(jigsaw.selectedPiece, -1);
    EXPECT_EQ(jigsaw.pieces[i]->position(), JIgSaw::kPiecePark);
    const JigsawSolveResult result = solveJigsaw(run.driver, {.dragSeconds = 0.2});
    EXPECT_TRUE(result.completed) << result.failure;
  }
}

// A held piece belongs to its finger: another finger neither takes a second piece nor moves or
// drops the held one; and once the first finger has placed its piece, the second may go on.
TEST(JigsawTouch, ASecondFingerLeavesTheHeldPieceToTheFirst) {
  JigsawRun run({true, 4});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const int a = jigsaw.thumbOrder[0], b = jigsaw.thumbOrder[1];

  run.down(a, 0);
  run.movePieceTo({650, 700}, 0);
  run.down(b, 1);
  EXPECT_EQ(jigsaw.selectedPiece, a);
  run.movePieceTo({300, 650}, 1);
  EXPECT_EQ(jigsaw.pieces[a]->position(), bw::Vec2(650, 700));
  EXPECT_EQ(jigsaw.thumbs[b]->opacity(), 255);
  run.up(1);
  EXPECT_EQ(jigsaw.selectedPiece, a);
  run.up(0);
  EXPECT_EQ(jigsaw.selectedPiece, -1);
  EXPECT_EQ(jigsaw.thumbs[a]->opacity(), 255);

  // The first finger places a and stays down; the second picks b; the first drags nothing.
  run.down(a, 0);
  run.movePieceTo(jigsaw.targetPos[a], 0);
  ASSERT_EQ(jigsaw.thumbs[a]->tag(), JIgSaw::kPlacedThumbTag);
  run.down(b, 1);
  EXPECT_EQ(jigsaw.selectedPiece, b);
  run.movePieceTo({700, 700}, 0);
  run.up(0);
  EXPECT_EQ(jigsaw.selectedPiece, b);
  run.movePieceTo(jigsaw.targetPos[b], 1);
  EXPECT_EQ(jigsaw.pieces[b]->position(), jigsaw.targetPos[b]);
  run.up(1);

  // Every piece is still there to be placed.
  const JigsawSolveResult rest = solveJigsaw(run.driver, {.dragSeconds = 0.2});
  EXPECT_TRUE(rest.completed) << rest.failure;
  EXPECT_EQ(rest.placed, jigsaw.pieceCount - 2);
}

}  // namespace
}  // namespace brimwash
