#include "activities/tracing/tracing_player.h"

#include <algorithm>
#include <cmath>

#include "activities/player_steps.h"
#include "activities/tracing/v1_tracing.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu_item.h"
#include "engine/widgets/scroll_view.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
// The longest wait for the screen to take touches, or for a list to come to rest.
constexpr double kStartTimeout = 5;
constexpr double kSettleTimeout = 3;
// A child's pause after a tap, longer than a tool item's dip.
constexpr double kTapPause = 0.3;
constexpr int kScrollAttempts = 6;

// A node's box in world points.
bw::Rect worldBox(const bw::Node& node) {
  const bw::Rect box = node.boundingBox();
  return node.parent() ? node.parent()->localToWorldTransform().applyToRect(box) : box;
}

bool contains(const bw::Rect& outer, const bw::Rect& inner) {
  return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
         inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// The thumb list on show (the one placed on the colour panel), or null.
bw::ScrollView* shownList(const V1Tracing& tracing) {
  if (tracing.colourPanel->positionX() != tracing.colourPanelPos.x) return nullptr;
  for (bw::ScrollView* list : tracing.thumbLists)
    if (list->position() != V1Tracing::kPark) return list;
  return nullptr;
}

// Waits until the list and the background's hint actions are at rest.
void waitForRest(bw::TestDriver& driver, const V1Tracing& tracing, const bw::ScrollView& list) {
  const double start = driver.time();
  driver.advanceFrames(2);
  while ((list.isScrolling() || tracing.bgSprite->runningActionCount() > 0) &&
         driver.time() - start < kSettleTimeout)
    driver.advanceFrames(1);
}

bw::Button* thumbOfTag(const V1Tracing& tracing, const bw::ScrollView& list, int tag) {
  for (const std::vector<bw::Button*>& buttons : tracing.thumbButtons)
    for (bw::Button* button : buttons)
      if (button->tag() == tag && button->parent() == list.innerContainer()) return button;
  return nullptr;
}

}  // namespace

V1Tracing* runningTracing(const bw::TestDriver& driver) {
  return dynamic_cast<V1Tracing*>(driver.mainLayer());
}

bool tracingTakesTouches(const V1Tracing& tracing) {
  return tracing.touchListener && tracing.touchListener->isEnabled();
}

std::string tapTool(bw::TestDriver& driver, int k) {
  V1Tracing* tracing = runningTracing(driver);
  if (!tracing) return "no colouring screen is running";
  if (k < 0 || k >= int(tracing->toolItems.size())) return "there is no tool " + std::to_string(k);
  driver.tap(boxCentre(worldBox(*tracing->toolItems[size_t(k)])), kFinger);
  driver.wait(kTapPause);
  if (tracing->toolIndex != k + 1)
    return "touching tool " + std::to_string(k) + " did not choose it";
  return {};
}

std::string tapThumb(bw::TestDriver& driver, int tag) {
  V1Tracing* tracing = runningTracing(driver);
  if (!tracing) return "no colouring screen is running";
  bw::ScrollView* list = shownList(*tracing);
  if (!list) return "no colour list is shown";
  bw::Button* thumb = thumbOfTag(*tracing, *list, tag);
  if (!thumb) return "the list on show has no thumb " + std::to_string(tag);
  waitForRest(driver, *tracing, *list);

  // Drags the list by the distance the thumb lies out of view, until it is wholly in view.
  for (int attempt = 0; !contains(list->worldBox(), worldBox(*thumb)); ++attempt) {
    if (attempt == kScrollAttempts)
      return "thumb " + std::to_string(tag) + " cannot be scrolled into view";
    const bw::Rect view = list->worldBox(), box = worldBox(*thumb);
    const float wanted = box.minY() < view.minY() ? view.minY() - box.minY() + 8
                                                  : view.maxY() - box.maxY() - 8;
    // A drag begins inside the list, so one drag moves it by less than the list's height.
    const float reach = std::max(1.0f, view.height - 40);
    const float shift = std::clamp(wanted, -reach, reach);
    // Past the drag threshold first, then by the shift; the first few points are not followed.
    const float lead = shift > 0 ? bw::ScrollView::kDragThreshold + 2
                                 : -bw::ScrollView::kDragThreshold - 2;
    const bw::Vec2 from{view.midX(), view.midY() - shift / 2};
    driver.touchDown(from, kFinger);
    driver.advanceFrames(1);
    driver.touchMove(from + bw::Vec2{0, lead}, kFinger);
    for (int i = 1; i <= 10; ++i) {
      driver.advanceFrames(1);
      driver.touchMove(from + bw::Vec2{0, lead + shift * float(i) / 10}, kFinger);
    }
    driver.touchUp(from + bw::Vec2{0, lead + shift}, kFinger);
    waitForRest(driver, *tracing, *list);
  }

  driver.tap(boxCentre(worldBox(*thumb)), kFinger);
  driver.wait(kTapPause);
  if (tracing->colourIndex != tag || !tracing->canPaint)
    return "touching thumb " + std::to_string(tag) + " did not choose its colour";
  return {};
}

std::vector<bw::Vec2> strokeAcrossVehicle(const V1Tracing& tracing, float heightFraction,
                                          float margin) {
  const bw::Sprite* fill = tracing.fillSprite;
  bw::Texture* picture = fill ? fill->texture() : nullptr;
  if (!picture) return {};
  const bw::Image& image = picture->pixels();
  if (image.width == 0 || image.height == 0) return {};
  auto opaque = [&](int x, int y) {
    return image.rgba[(size_t(y) * image.width + x) * 4 + 3] == 255;
  };

  int top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (opaque(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        break;
      }
  if (bottom < 0) return {};
  const float f = std::clamp(heightFraction, 0.0f, 1.0f);
  const int row = int(std::lround(bottom - (bottom - top) * f));

  int bestStart = 0, bestLength = 0;
  for (int x = 0; x < image.width;) {
    if (!opaque(x, row)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < image.width && opaque(x, row)) ++x;
    if (x - start > bestLength) bestStart = start, bestLength = x - start;
  }
  if (bestLength <= 2 * margin) return {};
  // Picture pixels (rows top-down) to the sprite's content space (y up), then to the layer.
  const float y = float(image.height - row) - 0.5f;
  const bw::Transform2D toLayer = fill->localToParentTransform();
  return {toLayer.apply({float(bestStart) + margin, y}),
          toLayer.apply({float(bestStart + bestLength) - margin, y})};
}

void paintStroke(bw::TestDriver& driver, const std::vector<bw::Vec2>& layerPoints, float step) {
  V1Tracing* tracing = runningTracing(driver);
  if (!tracing || layerPoints.empty()) return;
  auto world = [&](bw::Vec2 p) { return tracing->localToWorld(p); };
  driver.touchDown(world(layerPoints.front()), kFinger);
  for (size_t i = 1; i < layerPoints.size(); ++i) {
    const bw::Vec2 from = layerPoints[i - 1], to = layerPoints[i];
    const int steps = std::max(1, int(std::ceil(from.distance(to) / step)));
    for (int s = 1; s <= steps; ++s) {
      driver.advanceFrames(1);
      driver.touchMove(world(from + (to - from) * (float(s) / float(steps))), kFinger);
    }
  }
  driver.advanceFrames(1);
  driver.touchUp(world(layerPoints.back()), kFinger);
  driver.advanceFrames(1);
}

PlayResult playTracing(bw::TestDriver& driver) {
  PlayResult result;
  V1Tracing* tracing = runningTracing(driver);
  if (!tracing) {
    result.failure = "no colouring screen is running";
    return result;
  }
  const double start = driver.time();
  while (!tracingTakesTouches(*tracing)) {
    if (driver.time() - start > kStartTimeout) {
      result.failure = "the colouring screen took no touches";
      return result;
    }
    driver.advanceFrames(1);
  }

  struct Step {
    int tool;
    int colour;  // -1: keep the colour
    float height;
  };
  // Thin brush in pink, thick brush in blue (at the far end of its list), the eraser, and the
  // reset last; then the page is coloured again in green.
  const Step steps[] = {{V1Tracing::kThinBrush, 0, 0.3f},  {V1Tracing::kThickBrush, 8, 0.5f},
                        {V1Tracing::kThickBrush, 3, 0.7f}, {V1Tracing::kEraser, -1, 0.5f},
                        {V1Tracing::kReset, -1, -1},       {V1Tracing::kThickBrush, 2, 0.4f},
                        {V1Tracing::kThickBrush, 5, 0.6f}};
  for (const Step& step : steps) {
    result.failure = tapTool(driver, step.tool);
    if (result.failure.empty() && step.colour >= 0) result.failure = tapThumb(driver, step.colour);
    if (!result.failure.empty()) return result;
    if (step.height < 0) continue;
    const std::vector<bw::Vec2> stroke = strokeAcrossVehicle(*tracing, step.height, 24);
    if (stroke.empty()) {
      result.failure = "the vehicle's silhouette has no row to paint at " +
                       std::to_string(step.height);
      return result;
    }
    paintStroke(driver, stroke);
    driver.wait(0.3);
  }

  driver.wait(1.1);  // the panel's buttons wake up a second after it opens
  result.finished = nextButtonShows(tracing->settingPanel);
  if (!result.finished) result.failure = "every tool was tried but the next button is hidden";
  return result;
}

}  // namespace brimwash
