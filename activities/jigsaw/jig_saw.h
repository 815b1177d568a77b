#pragma once
// The jigsaw, first activity of the chain: the chosen car or motorbike rebuilt from its pieces.
// A side panel at the left offers four thumbnails at a time in a shuffled order; a piece dragged
// out of its thumbnail follows 100 points above the finger and snaps onto its place as soon as
// its box covers its target point, and the next thumbnail of the order takes the freed slot.
// After the last piece the finished picture shows, the side panel slides away and the settings
// panel offers the next button.
//
// One finger at a time: the piece belongs to the finger that picked it. While it is held, other
// fingers select nothing and move nothing; only that finger's lift (or cancel) returns the piece.
// So a held piece is always returned or placed, and every thumbnail stays reachable.
#include <string>
#include <vector>

#include "app/scene_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class HintAnimation;
class SettingPanel;

class JIgSaw : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the screen loads for a vehicle as it is made (the finished picture comes at
  // the end), so a screen before it can have them decoded ahead.
  static std::vector<std::string> pictureNames(bool isCar, int number);

  // The thumbnail slots on the side panel, top to bottom.
  static constexpr int kSlotCount = 4;
  // Where a piece waits while it is not held: out of sight.
  static constexpr bw::Vec2 kPiecePark{100000, 100000};
  // How far above the finger a held piece is drawn.
  static constexpr float kLiftAboveFinger = 100;
  // Touches are taken from this long after creation.
  static constexpr float kTouchStartDelay = 2.0f;
  // Tags: a thumbnail whose piece is placed, and the layer once the first piece is placed.
  static constexpr int kPlacedThumbTag = 1;
  static constexpr int kFirstPlacedTag = 2;

  JIgSaw();

  bool init() override;
  // Nothing happens per frame; the screen lives on its touches and actions.
  void update(float dt) override {}

  // Makes the touch listener (not swallowing) and the back-key listener.
  void registerTouch();

  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  // The side panel's x in this layer's space: 80 - WidthAdjust / 1.5, so that on screen (the
  // layer is shifted right by WidthAdjust) it stands at 80 + WidthAdjust / 3 from the left edge.
  static float sidePanelX(float widthAdjust);

  SettingPanel* settingPanel = nullptr;
  HintAnimation* hint = nullptr;
  // The board; while it runs an action, touch begins are ignored.
  bw::Sprite* boardSprite = nullptr;
  bw::Sprite* sidePanel = nullptr;
  // The base picture; the finished picture once the puzzle is done.
  bw::Sprite* backSprite = nullptr;
  // Piece i's thumbnail, draggable piece and blinking place, at index i.
  std::vector<bw::Sprite*> thumbs;
  std::vector<bw::Sprite*> pieces;
  std::vector<bw::Sprite*> targetPieces;
  bw::Vec2 slotPos[kSlotCount];
  std::vector<bw::Vec2> targetPos;
  // The shuffled order in which thumbnails are offered.
  std::vector<int> thumbOrder;
  // The held piece, -1 when none.
  int selectedPiece = -1;
  // Position in thumbOrder of the last thumbnail brought out; pieces placed = lastShown - 3.
  int lastShown = kSlotCount - 1;
  int pieceCount = 0;
  // The finger holding selectedPiece.
  int holdingFinger = -1;

 private:
  void buildBoard(bool isCar, int number, bw::Vec2 basePos);
  void buildPieces(bool isCar, int number);
  void selectPiece(int i, int finger);
  void dragSelectedPiece();
  void placePiece(int i);
  void completePuzzle();
  void returnSelectedPiece();
  // Whether this touch is the one holding the selected piece.
  bool isHoldingTouch(const bw::Touch& touch) const;

  bool isCar_ = true;
  int vehicleNumber_ = 1;
};

}  // namespace brimwash
