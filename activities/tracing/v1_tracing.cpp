#include "activities/tracing/v1_tracing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/effects.h"
#include "app/globals.h"
#include "engine/core/actions.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

// The pictures every vehicle's page shows.
constexpr const char* kBgPicture = "T_Bg.png";
constexpr const char* kPaperPicture = "T_Pappar.png";
constexpr const char* kToolPanelPicture = "Tracing_MainPanel.png";
constexpr const char* kColourPanelPicture = "BP_Tracingcolor-penal.png";
constexpr const char* kToolIconPicture = "V1_Icon.png";
constexpr const char* kBrushPicture = "brush.png";
// The thin brush's list and the thick brush's.
constexpr int kThumbListCount = 2;

constexpr bw::Vec2 kDesignCentre{650, 384};
// The page: paper, outline, fill and line art stand 80 points below the design centre.
constexpr bw::Vec2 kPageCentre{650, 304};
constexpr bw::Vec2 kToolPanelPos{121, 289};
constexpr float kToolItemX = 120;
// The tool items' heights before the page offset is taken off: 470, 350, 230 and 110.
constexpr float kToolItemY[V1Tracing::kToolCount] = {550, 430, 310, 190};
// The brush icon waits above the top edge of every screen shape, out of sight and out of reach:
// the tallest shape, 4:3, shows the design width and three quarters of it in height (975 points).
constexpr float kBrushIconX = 630;
constexpr float kTallestScreenTop = 1300.0f * 3 / 4;
// The thumb lists are this much shorter than the colour panel (its frame and title).
constexpr float kListInset = 148;
// The first thumb's centre, the gap between thumbs, and the container's margin above the last.
constexpr float kFirstThumbY = 59;
constexpr float kThumbGap = 10;
constexpr float kContainerTrim = 29;
// Scrolling hints: to the bottom at creation and on a list's first showing, then to the top.
constexpr float kFirstHintDown = 0.2f;
constexpr float kFirstHintPause = 0.5f;
constexpr float kLaterHintDown = 0.1f;
constexpr float kLaterHintPause = 0.1f;
constexpr float kHintUp = 1.0f;
// A touched tool item dips to 0.9 and back, 0.1 s each way.
constexpr float kToolPressScale = 0.9f;
constexpr float kToolPressSeconds = 0.1f;
// The sparkle's gate, and the brush icon's hold on touches.
constexpr float kSparkleGap = 0.2f;
constexpr float kBrushIconTouchHold = 1.0f;
constexpr float kBrushIconGate = 0.5f;
constexpr int kSparkleZ = 20;
constexpr float kSmallSparkleScale = 0.2f;
constexpr float kLargeSparkleScale = 0.5f;

// The stamp erases colour and alpha together where the brush is bright.
constexpr bw::BlendFunc kBrushBlend{bw::BlendFactor::Zero, bw::BlendFactor::OneMinusSrcColor};

std::string vehiclePicture(bool isCar, int number, const char* suffix) {
  return std::string(isCar ? "T_Car" : "T_Bike") + std::to_string(number) + suffix + ".png";
}

// "V1_Panel2_Thumb5.png": list p's thumb k, both counted from 1.
std::string thumbPicture(int p, int k) {
  return "V1_Panel" + std::to_string(p) + "_Thumb" + std::to_string(k) + ".png";
}

// Tool item k's picture, k counted from 0.
std::string toolItemPicture(int k) { return "V1_PanelItem" + std::to_string(k + 1) + ".png"; }

bw::Vec2 centreOf(const bw::Node* node) {
  const bw::Size size = node->contentSize();
  return {size.width / 2, size.height / 2};
}

bw::Color3 toColor3(TracingColour c) { return {c.r, c.g, c.b}; }

}  // namespace

bw::RefPtr<bw::Scene> V1Tracing::createScene() { return makeScene<V1Tracing>(); }

std::vector<std::string> V1Tracing::pictureNames(bool isCar, int number) {
  std::vector<std::string> names = SettingPanel::pictureNames();
  names.insert(names.end(),
               {kBgPicture, kPaperPicture, vehiclePicture(isCar, number, "White"),
                vehiclePicture(isCar, number, ""), kToolPanelPicture, kColourPanelPicture});
  // A thumb whose picture is missing is left out of its list, so it loads nothing.
  for (int p = 1; p <= kThumbListCount; ++p)
    for (int k = 1; k <= kTracingThumbCount; ++k)
      if (bw::fileExists(thumbPicture(p, k))) names.push_back(thumbPicture(p, k));
  for (int k = 0; k < kToolCount; ++k) names.push_back(toolItemPicture(k));
  names.push_back(kToolIconPicture);
  names.push_back(kBrushPicture);
  return names;
}

V1Tracing::V1Tracing() { setClassName("V1Tracing"); }

bool V1Tracing::init() {
  if (!GameLayer::init()) return false;
  // The panel also centres this layer on wide screens, 0.005 s from now.
  settingPanel = SettingPanel::addTo(this);
  fillPalette();
  pageOffsetY = 80;
  bgSprite = createSprite(this, kBgPicture, kDesignCentre);
  paperSprite = createSprite(this, kPaperPicture, kPageCentre);
  CreateAll();
  runAfterDelay(
      "setTouchRegister", [this](float) { setTouchRegister(); }, kTouchStartDelay);

  bw::RefPtr<bw::RenderTexture> page = bw::RenderTexture::create(kCanvasWidth, kCanvasHeight);
  page->setPosition(kDesignCentre);
  addChild(page, 3);
  canvas = page.get();

  brushSprite = createSprite(this, kBrushPicture, kPark, -100);
  brushSprite->setBlendFunc(kBrushBlend);
  brushSprite->setScale(kThinScale);
  brushSprite->setOpacity(0);
  brushIcon = createSprite(this, kBrushPicture, {kBrushIconX, kTallestScreenTop}, 15);
  brushIcon->setPositionY(kTallestScreenTop + brushIcon->contentSize().height / 2 + 1);
  brushIcon->setOpacity(0);

  canPaint = true;
  toolIndex = kThinBrush + 1;
  colourIndex = 0;
  // The page as it lies, and the fill in colour 0: the thin brush paints at once.
  reSetDraw();
  GenerateTmpRand();
  return true;
}

void V1Tracing::fillPalette() {
  palette.fill(bw::Color3::black());  // the entries no thumb uses
  for (int i = 0; i < kTracingThumbCount; ++i)
    palette[size_t(i)] = toColor3(kTracingThumbColours[i]);
  palette[kTracingEraserEntry] = toColor3(kTracingEraserColour);
}

void V1Tracing::CreateAll() {
  const bool isCar = isCarLevelScreen;
  createVehicle(isCar, isCar ? WhichCar : WhichBike);
  createColourPanel();
  createToolItems();
}

void V1Tracing::createVehicle(bool isCar, int number) {
  const std::string white = vehiclePicture(isCar, number, "White");
  outlineSprite = createSprite(this, white, kPageCentre, 1);
  lineArtSprite = createSprite(this, vehiclePicture(isCar, number, ""), kPageCentre, 10);
  // Added after the outline at the same z-order, so it is drawn over it.
  fillSprite = createSprite(this, white, kPageCentre, 1);
  fillSprite->setOpacity(0);
}

void V1Tracing::createColourPanel() {
  colourPanelPos = {1199, 373.0f - float(pageOffsetY)};
  toolPanel = createSprite(this, kToolPanelPicture, kToolPanelPos, 14);
  colourPanel = createSprite(this, kColourPanelPicture, kColourPanelStart, 5);
  for (int p = 1; p <= kThumbListCount; ++p) createThumbList(p);

  // List 1 shows the hint at once: down quickly, and back up half a second after creation.
  bw::ScrollView* first = thumbLists[0];
  first->scrollToBottom(kFirstHintDown, true);
  bgSprite->runAction(bw::sequence(
      {bw::delay(kFirstHintPause), bw::callback([first] { first->scrollToTop(kHintUp, false); })}));
  first->setName(kHintShownName);
}

void V1Tracing::createThumbList(int p) {
  const bw::Size panel = colourPanel->contentSize();
  bw::RefPtr<bw::ScrollView> list = bw::ScrollView::create(
      {panel.width, std::max(0.0f, panel.height - kListInset)});
  list->setAnchorPoint({0.5f, 0.5f});
  list->setBounceEnabled(true);
  list->setScrollBarEnabled(false);
  colourPanel->addChild(list);
  list->setPosition(kPark);

  std::vector<bw::Button*>& buttons = thumbButtons[size_t(p - 1)];
  float y = kFirstThumbY;
  for (int k = 1; k <= kTracingThumbCount; ++k) {
    // Thumbs are numbered from 1, as their tags + 1: the test looks at the button's own picture.
    const std::string picture = thumbPicture(p, k);
    if (!bw::fileExists(picture)) continue;
    bw::RefPtr<bw::Button> button = bw::Button::create(picture, picture, picture);
    button->setTag(k - 1);
    button->setTouchCallback(
        [this](bw::Button* sender, bw::TouchPhase event) { TouchEvent_SubThumb(sender, event); });
    button->setPosition(list->contentSize().width / 2, y);
    y = std::floor(y + button->contentSize().height + kThumbGap);
    buttons.push_back(button.get());
    list->addContent(button);
  }
  list->setInnerContainerSize({list->contentSize().width, y - kContainerTrim});
  thumbLists.push_back(list.get());
}

void V1Tracing::createToolItems() {
  for (int k = 0; k < kToolCount; ++k) {
    bw::Sprite* item = createSprite(this, toolItemPicture(k),
                                    {kToolItemX, kToolItemY[k] - float(pageOffsetY)}, 14);
    createSprite(item, kToolIconPicture, centreOf(item), -1);
    toolItems.push_back(item);
  }
}

void V1Tracing::setTouchRegister() {
  addTouchHandlers(false);
  addBackKeyHandler();
}

// --- The canvas ------------------------------------------------------------------------------

void V1Tracing::reSetDraw() {
  canvas->beginWithClear(0, 0, 0, 0);
  canvas->drawNode(*bgSprite);
  canvas->drawNode(*paperSprite);
  canvas->drawNode(*outlineSprite);
  canvas->end();
}

void V1Tracing::GenerateTmpRand() {
  ++bakeCount;
  // A fill still transparent (the page just made or reset) adds nothing: the canvas is its own
  // bake, and copying it out and back would cost two full-canvas draws on the page's first frame.
  if (fillSprite->opacity() != 0) bakeFillIntoCanvas();
  const bool erasing = toolIndex == kEraser + 1;
  fillSprite->setColor(palette[size_t(erasing ? kTracingEraserEntry : colourIndex)]);
  fillSprite->setOpacity(255);
}

void V1Tracing::bakeFillIntoCanvas() {
  bw::RefPtr<bw::RenderTexture> baked = bw::RenderTexture::create(kCanvasWidth, kCanvasHeight);
  baked->setPosition(kDesignCentre);
  baked->begin();
  baked->drawNode(*fillSprite);
  baked->drawNode(*canvas);
  baked->end();
  canvas->beginWithClear(0, 0, 0, 0);
  canvas->drawNode(*baked);
  canvas->end();
}

void V1Tracing::drawTexture(const bw::Touch& touch, bw::Vec2 offset) {
  if (toolPanel->runningActionCount() == 0) {
    PlaySound("color paint.mp3");
    toolPanel->runAction(bw::delay(kPaintSoundGap));
  }
  const bw::Vec2 current = worldToLocal(touch.location);
  const bw::Vec2 previous = worldToLocal(touch.previousLocation);
  const float d = current.distance(previous);
  if (!(d > 1) || !brushSprite->texture()) return;

  // One stamp sprite moved along the way: the template's picture, blend and scale.
  bw::RefPtr<bw::Sprite> stamp = bw::Sprite::createWithTexture(brushSprite->texture());
  stamp->setBlendFunc(brushSprite->blendFunc());
  stamp->setScale(brushSprite->scaleX(), brushSprite->scaleY());
  canvas->begin();
  for (int i = 0; float(i) < d; ++i) {
    brushSprite->setPosition(offset + current + (previous - current) * (float(i) / d));
    stamp->setPosition(brushSprite->position());
    canvas->drawNode(*stamp);
  }
  canvas->end();
}

// --- Touches ---------------------------------------------------------------------------------

bool V1Tracing::touchBegan(const bw::Touch& touch) {
  touchStart = touchPoint;
  if (hitTest(brushIcon) && brushIcon->opacity() == 255) {
    TapSound();
    HoldTouchOFF(kBrushIconTouchHold);
    bgSprite->runAction(bw::delay(kBrushIconGate));
  }
  for (int k = 0; k < kToolCount; ++k)
    if (hitTest(toolItems[size_t(k)]) && toolItems[size_t(k)]->runningActionCount() == 0)
      selectTool(k);
  return true;
}

void V1Tracing::selectTool(int k) {
  bw::Sprite* item = toolItems[size_t(k)];
  TapSound();
  item->runAction(bw::sequence(
      {bw::scaleTo(kToolPressSeconds, kToolPressScale), bw::scaleTo(kToolPressSeconds, 1.0f)}));
  noteToolTried(item);
  toolIndex = k + 1;
  switch (k) {
    case kThinBrush:
    case kThickBrush: chooseBrush(k); break;
    case kEraser: chooseEraser(); break;
    case kReset: resetPage(); break;
  }
}

void V1Tracing::noteToolTried(bw::Sprite* item) {
  if (item->tag() == kTriedTag || tag() == kTriedTag) return;
  item->setTag(kTriedTag);
  for (const bw::Sprite* tool : toolItems)
    if (tool->tag() != kTriedTag) return;
  setTag(kTriedTag);
  if (settingPanel) settingPanel->OpenSettingPanel();
}

void V1Tracing::chooseBrush(int k) {
  if (colourPanel->positionX() != colourPanelPos.x) colourPanel->setPosition(colourPanelPos);
  brushSprite->setBlendFunc(kBrushBlend);
  brushSprite->setScale(k == kThinBrush ? kThinScale : kThickScale);
  for (bw::ScrollView* list : thumbLists) list->setPosition(kPark);
  if (thumbLists[size_t(k)]->name() != kHintShownName) showScrollHint(k);
  thumbLists[size_t(k)]->setPosition(centreOf(colourPanel));
}

void V1Tracing::showScrollHint(int k) {
  thumbLists[size_t(k)]->setName(kHintShownName);
  thumbLists[size_t(k)]->scrollToBottom(kLaterHintDown, false);
  // Back up goes the list of the brush chosen by then; a tool without a list has none to scroll.
  bgSprite->runAction(bw::sequence({bw::delay(kLaterHintPause), bw::callback([this] {
                                      const int list = toolIndex - 1;
                                      if (list == kThinBrush || list == kThickBrush)
                                        thumbLists[size_t(list)]->scrollToTop(kHintUp, false);
                                    })}));
}

void V1Tracing::chooseEraser() {
  colourPanel->setPosition(kPark);
  brushSprite->setScale(kEraserScale);
  if (lastColourTag != kEraserTag) {
    lastColourTag = kEraserTag;
    GenerateTmpRand();
  }
}

void V1Tracing::resetPage() {
  colourPanel->setPosition(kPark);
  canPaint = false;
  fillSprite->setOpacity(0);
  reSetDraw();
  GenerateTmpRand();
}

void V1Tracing::TouchEvent_SubThumb(bw::Button* button, bw::TouchPhase event) {
  if (event != bw::TouchPhase::Ended) return;
  TapSound();
  ScaleInOutEffectOnce(button);
  canPaint = true;
  colourIndex = button->tag();
  if (button->tag() != lastColourTag) {
    lastColourTag = button->tag();
    GenerateTmpRand();
  }
}

void V1Tracing::touchMoved(const bw::Touch& touch) {
  if (!canPaint) return;
  drawTexture(touch, {0, 0});
  if (brushIcon->opacity() == 0) brushIcon->setOpacity(255);
}

void V1Tracing::touchEnded(const bw::Touch& touch) { liftFinger(); }

void V1Tracing::touchCancelled(const bw::Touch& touch) { liftFinger(); }

void V1Tracing::liftFinger() {
  if (bgSprite->runningActionCount() != 0 || !fillSprite->boundingBox().containsPoint(touchPoint))
    return;
  bgSprite->runAction(bw::delay(kSparkleGap));
  sparkleAt(touchPoint);
}

void V1Tracing::sparkleAt(bw::Vec2 point) {
  // The shared generator, so a run with a given seed sparkles the same way every time.
  const bool small = (bw::Random::shared().next() & 1) == 0;
  bw::RefPtr<bw::ParticleSystem> sparkle = bw::ParticleSystem::create(
      small ? "ToolFinish_phase1.plist" : "ToolCompletion.plist");
  if (small) {
    sparkle->setScale(kSmallSparkleScale);
  } else {
    sparkle->setScale(kLargeSparkleScale);
    const bw::ParticleColor full{1, 1, 1, 1};
    sparkle->setStartColor(full);
    sparkle->setStartColorVariance(full);
    sparkle->setEndColor(full);
    sparkle->setEndColorVariance(full);
  }
  // A burst that is over leaves the layer, so a long session does not pile them up.
  sparkle->setAutoRemoveOnFinish(true);
  sparkle->setPosition(point);
  addChild(sparkle, kSparkleZ);
}

void V1Tracing::keyReleased(bw::KeyCode key) {
  if (key != bw::KeyCode::Back || bgSprite->runningActionCount() != 0) return;
  bgSprite->runAction(bw::delay(kBackKeyHold));
}

}  // namespace brimwash
