/*
 * Creates full-size and coloured layers in two steps, constructor then init(), with the result of
 * init() ignored.
 */
#include "engine/core/layer.h"

#include "engine/core/stage.h"

namespace bw {

RefPtr<Layer> Layer::create() {
  RefPtr<Layer> layer(new Layer);
  layer->init();
  return layer;
}

Layer::Layer() {
  setAnchorPoint({0.5f, 0.5f});
  setAnchorIsPivotOnly(true);
  // The design size is read once here, so later changes to it don't resize this layer.
  setContentSize(Stage::instance().designSize());
}

bool Layer::init() { return true; }

ColorLayer::ColorLayer(Color3 color, uint8_t opacity) {
  setColor(color);
  setOpacity(opacity);
}

RefPtr<ColorLayer> ColorLayer::create(Color3 color, uint8_t opacity) {
  RefPtr<ColorLayer> layer(new ColorLayer(color, opacity));
  layer->init();
  return layer;
}

RefPtr<ColorLayer> ColorLayer::create(Color3 color, uint8_t opacity, float width, float height) {
  RefPtr<ColorLayer> layer = create(color, opacity);
  // Replaces the design size set by the Layer constructor.
  layer->setContentSize({width, height});
  return layer;
}

}  // namespace bw
