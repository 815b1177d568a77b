#pragma once
// Layers: the base of every screen and popup. A layer covers the design size the Stage had
// when it was made, its position is its bottom-left corner, and it scales and turns about its
// centre.
#include "engine/core/node.h"

namespace bw {

class Layer : public Node {
 public:
  static RefPtr<Layer> create();
  Layer();
  // The engine's part of a screen's creation step (the game's init() calls it first).
  bool init() override;
  const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour (a veil behind a popup, a black fade).
class ColorLayer : public Layer {
 public:
  // Of the Stage's design size.
  static RefPtr<ColorLayer> create(Color3 color, uint8_t opacity);
  static RefPtr<ColorLayer> create(Color3 color, uint8_t opacity, float width, float height);
  ColorLayer(Color3 color, uint8_t opacity);
  const char* typeName() const override { return "ColorLayer"; }
};

}  // namespace bw
