#include "engine/core/texture.h"

#include <algorithm>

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
  measureAlpha();
  return image_;
}

void Texture::setPixels(Image image) {
  image_ = std::move(image);
  width_ = image_.width;
  height_ = image_.height;
  loaded_ = true;
  measureAlpha();
  ++revision_;
}

void Texture::releasePixels() {
  if (path_.empty() || !loaded_) return;
  image_ = Image{};
  loaded_ = false;
}

void Texture::measureAlpha() {
  visible_ = Rect{};
  opaque_ = false;
  const int w = image_.width, h = image_.height;
  if (w <= 0 || h <= 0 || image_.rgba.size() < size_t(w) * size_t(h) * 4) return;
  int minX = w, maxX = -1, minY = h, maxY = -1;
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &image_.rgba[size_t(y) * size_t(w) * 4];
    for (int x = 0; x < w; ++x) {
      const uint8_t alpha = row[x * 4 + 3];
      opaque = opaque && alpha == 255;
      if (alpha == 0) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  opaque_ = opaque;
  if (maxX >= 0) visible_ = Rect{float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
}

TextureStore& TextureStore::instance() {
  static TextureStore cache;
  return cache;
}

namespace {

// A picture of an asset source without paths (an Android asset manager): read and decoded now.
RefPtr<Texture> decodedAsset(const std::string& name) {
  std::vector<uint8_t> bytes;
  Image image;
  if (!readFile(name, bytes) || !decodePngMemory(bytes.data(), bytes.size(), image)) return nullptr;
  return Texture::fromImage(std::move(image), name);
}

}  // namespace

RefPtr<Texture> TextureStore::get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::string path = fullPathForAsset(name);
  RefPtr<Texture> texture = !path.empty()      ? Texture::fromFile(name, path)
                            : fileExists(name) ? decodedAsset(name)
                                               : nullptr;
  if (!texture) logOnce("image:" + name, "cannot load image \"" + name + "\"");
  textures_.emplace(name, texture);
  return texture;
}

void TextureStore::remove(const std::string& name) { textures_.erase(name); }

void TextureStore::forgetUnused() {
  std::erase_if(textures_, [](const auto& entry) {
    return entry.second != nullptr && entry.second->referenceCount() == 1;
  });
}

void TextureStore::clear() {
  textures_.clear();
  ++generation_;
}

}  // namespace bw
