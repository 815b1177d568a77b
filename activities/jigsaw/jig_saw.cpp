#include "activities/jigsaw/jig_saw.h"

#include <string>

#include "activities/jigsaw/jigsaw_shuffle.h"
#include "activities/jigsaw/jigsaw_table.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "app/router.h"
#include "app/screen_pictures.h"
#include "app/setting_panel.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"

namespace brimwash {
namespace {

constexpr const char* kBoardPicture = "R_BBg.png";
constexpr const char* kShadowPicture = "J_Car_Sedow.png";
constexpr const char* kSidePanelPicture = "J_side-penal.png";

constexpr bw::Vec2 kBoardPos{650, 384};
constexpr bw::Vec2 kDefaultBasePos{622, 352};
// The slots' heights on the side panel, top to bottom.
constexpr float kSlotY[JIgSaw::kSlotCount] = {420, 290.96f, 160, 30};
// Where the side panel slides to when the puzzle is done.
constexpr bw::Vec2 kSidePanelExit{-920, 381};
// The tapping hand stands this far above the top thumbnail's foot.
constexpr bw::Vec2 kTapHandOffset{0, 30};
constexpr float kArrowDelay = 0.6f;
// A held piece's place blinks up to this opacity.
constexpr uint8_t kBlinkOpacity = 150;
constexpr float kCompletionLock = 1.0f;

// The shadow under the vehicle: the cars stand at different heights.
float shadowY(bool isCar, int number) {
  if (!isCar) return 150;
  switch (number) {
    case 2:
    case 4:
    case 5: return 160;
    case 7: return 175;
    case 10: return 150;
    default: return 130;
  }
}

}  // namespace

bw::RefPtr<bw::Scene> JIgSaw::createScene() { return makeScene<JIgSaw>(); }

std::vector<std::string> JIgSaw::pictureNames(bool isCar, int number) {
  std::vector<std::string> names = {kBoardPicture, kShadowPicture,
                                    jigsawPictureName(isCar, number, "Back"), kSidePanelPicture};
  for (const std::vector<std::string>& layer :
       {SettingPanel::pictureNames(), HintAnimation::pictureNames()})
    names.insert(names.end(), layer.begin(), layer.end());
  const JigsawRow* row = jigsawRow(isCar, number);
  for (int piece = 1; row && piece <= row->pieceCount; ++piece) {
    names.push_back(jigsawPictureName(isCar, number, "Thumb", piece));
    names.push_back(jigsawPictureName(isCar, number, "Use", piece));
  }
  return names;
}

JIgSaw::JIgSaw() { setClassName("JIgSaw"); }

float JIgSaw::sidePanelX(float widthAdjust) { return float(80.0 - double(widthAdjust) / 1.5); }

bool JIgSaw::init() {
  if (!GameLayer::init()) return false;
  // The panel also centres this layer on wide screens, and moves its own buttons to the right
  // edge for the jigsaw, whose left edge holds the side panel.
  settingPanel = SettingPanel::addTo(this, PanelSide::Right);
  if (bw::RefPtr<HintAnimation> hintLayer = HintAnimation::create()) {
    hint = hintLayer.get();
    addChild(hintLayer, 80);
  }
  selectedPiece = -1;
  lastShown = kSlotCount - 1;

  isCar_ = isCarLevelScreen;
  vehicleNumber_ = isCar_ ? WhichCar : WhichBike;
  const JigsawRow* row = jigsawRow(isCar_, vehicleNumber_);
  if (!row)
    bw::logf("JIgSaw: no jigsaw for %s %d; the board stays empty", isCar_ ? "car" : "motorbike",
             vehicleNumber_);
  const bw::Vec2 basePos = row ? bw::Vec2{row->basePos.x, row->basePos.y} : kDefaultBasePos;
  buildBoard(isCar_, vehicleNumber_, basePos);
  // What the vehicle selection had made ready stays held; the finished picture, which replaces
  // the board's at the end, comes first: decoded meanwhile, the completion's frame does not wait.
  prefetchScreen(className(), pictureNames(isCar_, vehicleNumber_),
                 {jigsawPictureName(isCar_, vehicleNumber_, "Front")});

  if (row) {
    pieceCount = row->pieceCount;
    for (int i = 0; i < pieceCount; ++i)
      targetPos.push_back({row->targetPos[i].x, row->targetPos[i].y});
  }
  thumbOrder = shufflePieceOrder(pieceCount, bw::Random::shared()).order;
  buildPieces(isCar_, vehicleNumber_);

  runAfterDelay(
      "registerTouch", [this](float) { registerTouch(); }, kTouchStartDelay);
  return true;
}

void JIgSaw::buildBoard(bool isCar, int number, bw::Vec2 basePos) {
  boardSprite = createSprite(this, kBoardPicture, kBoardPos);
  guardSprite = boardSprite;
  createSprite(this, kShadowPicture, {632, shadowY(isCar, number)});
  backSprite = createSprite(this, jigsawPictureName(isCar, number, "Back"), basePos);

  const float x = sidePanelX(WidthAdjust);
  sidePanel = createSprite(this, kSidePanelPicture, {x, isCar ? 301.0f : 321.0f});
  for (int k = 0; k < kSlotCount; ++k) slotPos[k] = {x, kSlotY[k]};
}

void JIgSaw::buildPieces(bool isCar, int number) {
  for (int i = 0; i < pieceCount; ++i) {
    const std::string piece = jigsawPictureName(isCar, number, "Use", i + 1);
    bw::Sprite* thumb = createSprite(this, jigsawPictureName(isCar, number, "Thumb", i + 1),
                                     i < kSlotCount ? slotPos[i] : bw::Vec2{}, 1);
    pieces.push_back(createSprite(this, piece, kPiecePark, 10));
    bw::Sprite* target = createSprite(this, piece, targetPos[i], 12);
    // A thumbnail stands on its slot and is hidden (and not selectable) until it is offered.
    thumb->setAnchorPoint({0.5f, 0});
    target->setOpacity(0);
    thumb->setScale(0);
    thumbs.push_back(thumb);
    targetPieces.push_back(target);
  }
  for (int k = 0; k < kSlotCount && k < pieceCount; ++k) {
    thumbs[thumbOrder[k]]->setScale(1);
    thumbs[thumbOrder[k]]->setPosition(slotPos[k]);
  }
  if (hint && pieceCount > 0)
    hint->ShowTapHintHand(thumbs[thumbOrder[0]]->position() + kTapHandOffset, 0, 0);
}

void JIgSaw::registerTouch() {
  addTouchHandlers(false);
  addBackKeyHandler();
}

bool JIgSaw::touchBegan(const bw::Touch& touch) {
  // A second finger selects nothing while a piece is held (see the header).
  if (isTouchLocked() || selectedPiece != -1) return true;
  for (int i = 0; i < pieceCount; ++i) {
    const bw::Sprite* thumb = thumbs[i];
    if (hitTest(thumb) && thumb->scaleX() > 0 && thumb->tag() != kPlacedThumbTag &&
        thumb->opacity() == 255) {
      selectPiece(i, touch.id);
      break;
    }
  }
  return true;
}

void JIgSaw::selectPiece(int i, int finger) {
  TapSound();
  selectedPiece = i;
  holdingFinger = finger;
  if (tag() != kFirstPlacedTag && hint) {
    hint->HideHint();
    hint->ShowArrowHint(targetPos[i], 0, kArrowDelay, 0);
  }
  bw::Sprite* target = targetPieces[i];
  target->stopAllActions();
  target->runAction(bw::repeatForever(bw::sequence(
      {bw::fadeTo(0.1f, kBlinkOpacity), bw::delay(0.2f), bw::fadeTo(0.1f, 0), bw::delay(0.2f)})));
}

bool JIgSaw::isHoldingTouch(const bw::Touch& touch) const {
  return selectedPiece != -1 && touch.id == holdingFinger;
}

void JIgSaw::touchMoved(const bw::Touch& touch) {
  if (isHoldingTouch(touch)) dragSelectedPiece();
}

void JIgSaw::dragSelectedPiece() {
  const int i = selectedPiece;
  pieces[i]->setPosition(touchPoint.x, touchPoint.y + kLiftAboveFinger);
  pieces[i]->setLocalZOrder(10);
  thumbs[i]->setOpacity(0);
  // The piece's own picture is the snap tolerance.
  if (pieces[i]->boundingBox().containsPoint(targetPos[i])) placePiece(i);
}

void JIgSaw::placePiece(int i) {
  setTag(kFirstPlacedTag);
  if (hint) hint->HideArrowHint();
  thumbs[i]->setTag(kPlacedThumbTag);
  pieces[i]->setLocalZOrder(1);
  pieces[i]->setPosition(targetPos[i]);
  targetPieces[i]->stopAllActions();
  targetPieces[i]->setOpacity(0);
  AddParticle(this, targetPos[i], false, true, 100, true);
  AppriciationSound(this);

  // The next thumbnail of the order takes the freed slot; once all are out, slots stay empty.
  ++lastShown;
  if (lastShown < pieceCount) {
    bw::Sprite* next = thumbs[thumbOrder[lastShown]];
    next->setScale(1);
    next->setPosition(thumbs[i]->position());
  } else if (lastShown == pieceCount + kSlotCount - 1) {
    completePuzzle();
  }
  // The finger stays down but drags nothing more.
  selectedPiece = -1;
  holdingFinger = -1;
}

void JIgSaw::completePuzzle() {
  ToolExit(sidePanel, kSidePanelExit, 0);
  AddParticle(this, {0, 0}, false, true, 10, false);
  if (settingPanel) settingPanel->OpenSettingPanel();
  backSprite->setImage(jigsawPictureName(isCar_, vehicleNumber_, "Front"));
  for (bw::Sprite* piece : pieces) piece->runAction(bw::fadeOut(1.0f));
  HoldTouchOFF(kCompletionLock);
  boardSprite->runAction(bw::delay(kCompletionLock));
  // The loading screen follows: its pictures get ready while the finished vehicle stands still,
  // once the lock is over (no tap on next comes sooner), so their uploads miss the burst.
  runAction(bw::sequence({
      bw::delay(kCompletionLock),
      bw::callback([] { prefetchScreen("Loading_Screen", loadingScreenPictures()); }),
  }));
}

void JIgSaw::touchEnded(const bw::Touch& touch) {
  if (isHoldingTouch(touch)) returnSelectedPiece();
}

void JIgSaw::touchCancelled(const bw::Touch& touch) {
  if (isHoldingTouch(touch)) returnSelectedPiece();
}

void JIgSaw::returnSelectedPiece() {
  const int i = selectedPiece;
  if (hint) hint->HideArrowHint();
  thumbs[i]->stopAllActions();
  pieces[i]->stopAllActions();
  pieces[i]->setLocalZOrder(1);
  pieces[i]->setPosition(kPiecePark);
  thumbs[i]->setOpacity(255);
  targetPieces[i]->stopAllActions();
  targetPieces[i]->setOpacity(0);
  selectedPiece = -1;
  holdingFinger = -1;
}

}  // namespace brimwash
