#pragma once
// A picture in the tree. Its content size is the picture's size (or the texture rectangle's).
// A missing or unreadable file gives an empty sprite (size 0, no texture) and one log line
// naming the file; imageFile() still reports the name the game asked for.
#include <string>

#include "engine/core/node.h"
#include "engine/core/texture.h"

namespace bw {

class Sprite : public Node {
 public:
  // From an asset name; never null (an empty sprite when the picture cannot be loaded).
  static RefPtr<Sprite> create(const std::string& imageFile);
  // From a loaded texture, the whole picture or a rectangle of it (texture pixels, origin top
  // left as stored in the file).
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, Rect rect);
  // An empty sprite (no picture yet).
  static RefPtr<Sprite> create();

  const char* typeName() const override { return "Sprite"; }

  // Changes the picture; the content size becomes the new picture's size.
  void setImage(const std::string& imageFile);
  void setTexture(RefPtr<Texture> texture);
  Texture* texture() const { return texture_.get(); }
  // The asset name of the current picture (the texture's name for a texture sprite).
  const std::string& imageFile() const { return imageFile_; }

  // The part of the texture shown, in texture pixels; also sets the content size.
  Rect textureRect() const { return textureRect_; }
  void setTextureRect(Rect rect);

  // Mirrored about the vertical (flipX) or horizontal (flipY) centre line of the picture; the
  // node's box and anchor stay where they are.
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  BlendFunc blendFunc() const { return blend_; }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

 protected:
  Sprite();

 private:
  RefPtr<Texture> texture_;
  std::string imageFile_;
  Rect textureRect_;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendFunc blend_;
};

}  // namespace bw
