#pragma once
// Tracing and colouring, fifth activity of the chain: the chosen car or motorbike stands as a
// white outline on a sheet of paper and the child colours it in with a finger. A tool panel on
// the left offers a thin brush, a thick brush, an eraser and a reset; the brushes bring in a
// colour panel on the right with a scrolling list of colour thumbs. The activity is complete
// once all four tools have been tried; lifting the finger over the vehicle makes a sparkle.
//
// How paint shows: `canvas` (z-order 3) starts as an exact picture of what lies under it (the
// background, the paper and the white outline). A brush stamp is drawn into it with the blend
// factors zero and one minus source colour, so where the brush is bright the canvas turns
// transparent and uncovers `fillSprite` beneath it: the vehicle's white silhouette tinted with
// the current colour. A stroke therefore shows the colour inside the silhouette and nothing
// outside it, and the line art (z-order 10) stays on top. GenerateTmpRand bakes what is painted
// into the canvas before the fill is tinted anew, so earlier strokes keep their colour.
//
// The canvas covers the design area one pixel per point, in this layer's own space: the nodes
// drawn into it are placed by their positions in the layer and the finger by its point in the
// layer, so the settings panel's WidthAdjust shift moves canvas, pictures and strokes together
// and a stamp lands under the finger on every screen shape.
//
// Without a GPU (headless runs without shots) every rule runs and the canvas draws through the
// engine's counting renderer: no pixels.
#include <array>
#include <string>
#include <vector>

#include "activities/tracing/tracing_table.h"
#include "app/scene_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Button;
class RenderTexture;
class ScrollView;
class Sprite;
enum class TouchPhase;
}  // namespace bw

namespace brimwash {

class SettingPanel;

class V1Tracing : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the screen's making loads for a car or motorbike (the settings panel's
  // included), for a first visit asked ahead for; the sparkles' come only with a touch.
  static std::vector<std::string> pictureNames(bool isCar, int number);

  // The tools, by tool item index (toolIndex is the index + 1).
  static constexpr int kThinBrush = 0;
  static constexpr int kThickBrush = 1;
  static constexpr int kEraser = 2;
  static constexpr int kReset = 3;
  static constexpr int kToolCount = 4;
  // A tool item once touched, and the layer once every tool has been tried.
  static constexpr int kTriedTag = 2;
  // The colour "tag" the eraser bakes in.
  static constexpr int kEraserTag = kTracingEraserEntry;
  // The name a thumb list gets once it has shown its scrolling hint.
  static constexpr const char* kHintShownName = "isFirst";
  // Touches are taken from this long after creation.
  static constexpr float kTouchStartDelay = 2.0f;
  // The paint sound repeats at most this often while painting.
  static constexpr float kPaintSoundGap = 0.73f;
  // The back key holds the sparkle back this long.
  static constexpr float kBackKeyHold = 2.0f;
  // Where the colour panel, the thumb lists and the brush template wait out of sight.
  static constexpr bw::Vec2 kPark{100000, 100000};
  // Where the colour panel waits until a brush is chosen.
  static constexpr bw::Vec2 kColourPanelStart{2199, 293};
  // The canvas: the whole design area.
  static constexpr int kCanvasWidth = 1300;
  static constexpr int kCanvasHeight = 768;
  // The brush stamp's scale for each tool.
  static constexpr float kThinScale = 0.3f;
  static constexpr float kThickScale = 1.0f;
  static constexpr float kEraserScale = 0.5f;

  V1Tracing();

  bool init() override;
  // Nothing happens per frame; the screen lives on its touches and actions.
  void update(float dt) override {}

  // Builds the vehicle pictures, the two panels, the thumb lists and the tool items.
  void CreateAll();
  // Makes the touch listener (not swallowing) and the back-key listener.
  void setTouchRegister();
  // The canvas cleared, then the background, the paper and the outline drawn into it.
  void reSetDraw();
  // Bakes the fill and the canvas into the canvas, then tints the fill with the current colour
  // (white for the eraser) and shows it.
  void GenerateTmpRand();
  // Paints one finger movement into the canvas: a stamp every point from the previous touch
  // location to the current one, `offset` added to each; nothing for a move of 1 point or less.
  void drawTexture(const bw::Touch& touch, bw::Vec2 offset);
  // Every colour thumb's handler: acts on the touch's end only.
  void TouchEvent_SubThumb(bw::Button* button, bw::TouchPhase event);

  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;
  // The back key only holds the sparkle back for 2 s.
  void keyReleased(bw::KeyCode key) override;

  // The point where the latest touch began, in this layer's space.
  bw::Vec2 touchStart;
  // How far the page content sits below the design centre.
  int pageOffsetY = 0;
  // The background; its running actions also hold back the sparkle and the back key.
  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* paperSprite = nullptr;
  // The white outline on the paper, the paint layer (the same picture, tinted) and the line art.
  bw::Sprite* outlineSprite = nullptr;
  bw::Sprite* fillSprite = nullptr;
  bw::Sprite* lineArtSprite = nullptr;
  // The left panel; its running actions also space out the paint sound.
  bw::Sprite* toolPanel = nullptr;
  // The right panel holding the thumb lists, and where it shows.
  bw::Sprite* colourPanel = nullptr;
  bw::Vec2 colourPanelPos;
  // A second brush picture, above the top edge of every screen shape: never seen nor touched.
  bw::Sprite* brushIcon = nullptr;
  SettingPanel* settingPanel = nullptr;
  // The thin brush's and the thick brush's lists of colour thumbs, children of colourPanel.
  std::vector<bw::ScrollView*> thumbLists;
  // Entry p holds the buttons of list p; entries 0 and 1 are used.
  std::array<std::vector<bw::Button*>, 20> thumbButtons;
  // The tool buttons: thin brush, thick brush, eraser, reset.
  std::vector<bw::Sprite*> toolItems;
  // The selected tool, 1 to 4.
  int toolIndex = 0;
  // The palette entry of the chosen colour.
  int colourIndex = 0;
  // Finger strokes paint.
  bool canPaint = false;
  // The colour (thumb tag, or 10 for the eraser) last baked in by GenerateTmpRand.
  int lastColourTag = 0;
  // Entries 0 to 8 (the thumbs) and 10 (the eraser's white); the others stay black.
  std::array<bw::Color3, kTracingPaletteSize> palette{};
  // The painted picture over the design area (owned by the tree).
  bw::RenderTexture* canvas = nullptr;
  // The brush stamp's template, kept far outside the design area.
  bw::Sprite* brushSprite = nullptr;
  // How many times GenerateTmpRand has baked the picture (a bake of a visible fill costs two
  // full-canvas draws).
  int bakeCount = 0;

 private:
  void fillPalette();
  // The fill as it shows, and the canvas over it, drawn into the canvas.
  void bakeFillIntoCanvas();
  void createVehicle(bool isCar, int number);
  void createColourPanel();
  void createThumbList(int p);
  void createToolItems();
  void selectTool(int k);
  // All four tools tried: the layer is complete and the settings panel opens.
  void noteToolTried(bw::Sprite* item);
  void chooseBrush(int k);
  void chooseEraser();
  void resetPage();
  // Scrolls a list to its end and back once, a hint that it scrolls.
  void showScrollHint(int k);
  void sparkleAt(bw::Vec2 point);
  void liftFinger();
};

}  // namespace brimwash
