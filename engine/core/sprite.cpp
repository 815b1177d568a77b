/*
 * Routes every picture change through setTexture() and on to setTextureRect(), so texture, name,
 * rectangle and content size stay in step.
 */
#include "engine/core/sprite.h"

namespace bw {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create() { return RefPtr<Sprite>(new Sprite); }

RefPtr<Sprite> Sprite::create(const std::string& imageFile) {
  RefPtr<Sprite> s = create();
  s->setImage(imageFile);
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
  RefPtr<Sprite> s = create();
  s->setTexture(std::move(texture));
  return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, Rect rect) {
  RefPtr<Sprite> s = createWithTexture(std::move(texture));
  // Must follow setTexture(), which selects the whole picture; without a texture the rectangle is
  // ignored and the sprite stays empty.
  if (s->texture()) s->setTextureRect(rect);
  return s;
}

void Sprite::setImage(const std::string& imageFile) {
  setTexture(TextureStore::instance().get(imageFile));
  // Assigned last because setTexture() overwrites the name, clearing it when there is no texture.
  imageFile_ = imageFile;  // kept even when the picture is missing: it is what the game asked for
}

void Sprite::setTexture(RefPtr<Texture> texture) {
  texture_ = std::move(texture);
  imageFile_ = texture_ ? texture_->name() : std::string();
  // Any earlier sub-rectangle is lost here, so callers set theirs again after changing the
  // picture.
  setTextureRect(texture_ ? Rect{0, 0, float(texture_->width()), float(texture_->height())}
                          : Rect{});
}

void Sprite::setTextureRect(Rect rect) {
  textureRect_ = rect;
  setContentSize(rect.size());
}

}  // namespace bw
