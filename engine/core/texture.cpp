#include "engine/core/texture.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace bw {

RefPtr<Texture> Texture::fromFile(const std::string& name, const std::string& fullPath) {
  int w = 0, h = 0;
  if (!readPngSize(fullPath, w, h)) return nullptr;
  RefPtr<Texture> t(new Texture);
  t->name_ = name;
  t->path_ = fullPath;
  t->width_ = w;
  t->height_ = h;
  return t;
}

RefPtr<Texture> Texture::fromImage(Image image, std::string name) {
  RefPtr<Texture> t(new Texture);
  t->name_ = std::move(name);
  t->setPixels(std::move(image));
  return t;
}

const Image& Texture::pixels() {
  if (loaded_) return image_;
  loaded_ = true;
  if (!decodePng(path_, image_)) {
    logOnce("image:" + name_, "cannot decode image \"" + name_ + "\"");
    image_ = Image{};
  }
  return image_;
}

void Texture::setPixels(Image image) {
  image_ = std::move(image);
  width_ = image_.width;
  height_ = image_.height;
  loaded_ = true;
  ++revision_;
}

TextureStore& TextureStore::instance() {
  static TextureStore cache;
  return cache;
}

RefPtr<Texture> TextureStore::get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::string path = fullPathForAsset(name);
  RefPtr<Texture> texture = path.empty() ? nullptr : Texture::fromFile(name, path);
  if (!texture) logOnce("image:" + name, "cannot load image \"" + name + "\"");
  textures_.emplace(name, texture);
  return texture;
}

void TextureStore::remove(const std::string& name) { textures_.erase(name); }

void TextureStore::clear() {
  textures_.clear();
  ++generation_;
}

}  // namespace bw
