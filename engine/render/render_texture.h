#pragma once
// A render texture: a node showing an offscreen picture that nodes are drawn into (the
// colouring canvas, the screenshot). Between begin() and end(), drawNode() draws a node and its
// subtree placed by its own position, scale and rotation as if its parent sat at the world
// origin; the picture covers (0, 0) to (width, height) of that space, one pixel per point.
#include <cstdint>

#include "engine/core/node.h"
#include "engine/image/png.h"
#include "engine/render/draws_itself.h"
#include "engine/render/renderer.h"

namespace bw {

class DrawPass;

class RenderTexture : public Node, public DrawsItself {
 public:
  // A width x height picture, transparent, in the active draw pass; its anchor is the centre.
  // A size that cannot be made gives a node that draws and holds nothing, and one log line.
  static RefPtr<RenderTexture> create(int width, int height);
  ~RenderTexture() override;

  const char* typeName() const override { return "RenderTexture"; }

  // Starts drawing into the picture.
  void begin();
  // begin(), then clear() with this colour.
  void beginWithClear(float r, float g, float b, float a);
  // Fills the whole picture with one colour (straight RGBA, 0 to 1).
  void clear(float r, float g, float b, float a);
  // Draws a node and its subtree into the picture (visible ones only).
  void drawNode(Node& node);
  // Finishes drawing; the picture is ready to show and to read.
  void end();
  // The pixels, RGBA rows top-down; false when there is no picture.
  bool readPixels(Image& out);

  bool isDrawing() const { return drawing_; }
  // The part of the picture known to be opaque, in its pixels from the bottom left (as nodes
  // are placed in it), empty when none is: set by clearing, kept by the pass as quads are drawn
  // in, and drawn without blending where the picture is shown.
  const Rect& knownOpaque() const { return knownOpaque_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  void drawSelf(DrawPass& pass, const Transform2D& toWorld) override;

 private:
  friend class DrawPass;
  RenderTexture(DrawPass& pass, int width, int height);
  // The pass is going away: its renderer's target is gone with it.
  void forgetPass() {
    pass_ = nullptr;
    target_ = 0;
  }

  DrawPass* pass_ = nullptr;
  TargetId target_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool drawing_ = false;
  RenderTexture* outer_ = nullptr;  // the one being drawn into when this one began
  Rect knownOpaque_;
};

}  // namespace bw
