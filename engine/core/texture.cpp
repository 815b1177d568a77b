#include "engine/core/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace bw {
namespace {
std::atomic<uint64_t> filesDecodedSoFar{0};

// A file whose header promised a picture that its data does not give.
std::string pixelsUnlikeHeader(int width, int height) {
  return "does not hold the " + std::to_string(width) + "x" + std::to_string(height) +
         " pixels its header claims (damaged or cut short)";
}
}  // namespace

uint64_t Texture::filesDecoded() { return filesDecodedSoFar; }

RefPtr<Texture> Texture::fromFile(const std::string& name, const std::string& fullPath,
                                  std::string* problem) {
  int w = 0, h = 0;
  if (!readPngSize(fullPath, w, h, problem)) return nullptr;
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
  ++filesDecodedSoFar;
  if (!decodePng(path_, image_)) {
    logOnce("image:" + name_, "cannot decode image \"" + name_ + "\": " + path_ + " " +
                                  pixelsUnlikeHeader(width_, height_));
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
  if (path_.empty()) return;
  ahead_ = Image{};
  if (!loaded_) return;
  image_ = Image{};
  loaded_ = false;
}

namespace {

bool isWhole(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= size_t(image.width) * size_t(image.height) * 4;
}

// The largest rectangle of fully opaque pixels (the first found of the largest area): each
// row's run of opaque pixels down each column is a histogram, whose largest rectangle a stack
// of rising columns finds in one sweep.
Rect largestOpaqueRect(const Image& image) {
  const int w = image.width, h = image.height;
  // Plain arrays walked by pointer: this runs over every pixel of every picture decoded, and
  // in an unoptimised build a vector's checked accessors cost more than the walk itself.
  std::vector<int> heightsKept(size_t(w) + 1, 0);  // the last stays 0 and closes every column
  std::vector<int> risingKept(size_t(w) + 1);
  int* heights = heightsKept.data();
  int* rising = risingKept.data();
  int64_t bestArea = 0;
  Rect best;
  for (int y = 0; y < h; ++y) {
    const uint8_t* alpha = image.rgba.data() + size_t(y) * size_t(w) * 4 + 3;
    for (int x = 0; x < w; ++x) heights[x] = alpha[size_t(x) * 4] == 255 ? heights[x] + 1 : 0;
    int top = 0;  // rising[0, top): columns of rising heights
    for (int x = 0; x <= w; ++x) {
      while (top > 0 && heights[rising[top - 1]] >= heights[x]) {
        const int height = heights[rising[--top]];
        const int left = top == 0 ? 0 : rising[top - 1] + 1;
        if (int64_t(height) * (x - left) > bestArea) {
          bestArea = int64_t(height) * (x - left);
          best = Rect{float(left), float(y - height + 1), float(x - left), float(height)};
        }
      }
      rising[top++] = x;
    }
  }
  return best;
}

// The smallest rectangle holding every pixel that is not fully transparent, how far those
// pixels grown by one reach from its centre, whether every pixel is opaque, and whether all are
// the same (each the same for straight and premultiplied pixels).
Texture::Measures measuresOf(const Image& image) {
  Texture::Measures m;
  if (!isWhole(image)) return m;
  const int w = image.width, h = image.height;
  // Every pixel equals the next one: all are the same.
  const size_t bytes = size_t(w) * size_t(h) * 4;
  m.uniform = std::memcmp(image.rgba.data(), image.rgba.data() + 4, bytes - 4) == 0;
  int minX = w, maxX = -1, minY = h, maxY = -1;
  std::vector<std::pair<int, int>> rows(size_t(h), {-1, -1});  // each row's first and last visible
  bool allOpaque = true, anyOpaque = false;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &image.rgba[size_t(y) * size_t(w) * 4];
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x) {
      const uint8_t alpha = row[x * 4 + 3];
      allOpaque = allOpaque && alpha == 255;
      anyOpaque = anyOpaque || alpha == 255;
      if (alpha == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    rows[size_t(y)] = {first, last};
    minX = std::min(minX, first), maxX = std::max(maxX, last);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  m.opaque = allOpaque;
  if (allOpaque)
    m.opaqueInner = Rect{0, 0, float(w), float(h)};
  else if (anyOpaque)
    m.opaqueInner = largestOpaqueRect(image);
  if (maxX < 0) return m;
  const Rect visible{float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
  m.visible = visible;
  // A row's farthest point is a corner of its first or last pixel grown by one: x - 1 to x + 2.
  const double cx = visible.x + visible.width / 2.0, cy = visible.y + visible.height / 2.0;
  double farthest = 0;
  for (int y = minY; y <= maxY; ++y) {
    const auto [first, last] = rows[size_t(y)];
    if (first < 0) continue;
    const double dx = std::max(std::abs(first - 1 - cx), std::abs(last + 2 - cx));
    const double dy = std::max(std::abs(y - 1 - cy), std::abs(y + 2 - cy));
    farthest = std::max(farthest, dx * dx + dy * dy);
  }
  m.radius = float(std::sqrt(farthest)) + 0.01f;  // a hair out, whatever the float rounding
  return m;
}

}  // namespace

void premultiplyAlpha(Image& image) {
  if (!isWhole(image)) return;
  uint8_t* p = image.rgba.data();
  uint8_t* const end = p + size_t(image.width) * size_t(image.height) * 4;
  for (; p != end; p += 4) {
    const unsigned a = p[3];
    if (a == 255) continue;  // most pixels of a picture: nothing to do
    for (int c = 0; c < 3; ++c) {
      // round(p[c] * a / 255) without a division: exact for every byte pair
      const unsigned t = p[c] * a + 128;
      p[c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
    }
  }
}

void Texture::measureAlpha() { measures_ = measuresOf(image_); }

Texture::Decoded Texture::decodeAhead(const std::string& fullPath) {
  Decoded decoded;
  ++filesDecodedSoFar;
  if (!decodePng(fullPath, decoded.premultiplied) || !isWhole(decoded.premultiplied)) return {};
  decoded.measures = measuresOf(decoded.premultiplied);
  premultiplyAlpha(decoded.premultiplied);
  return decoded;
}

bool Texture::takeDecoded(Decoded decoded) {
  const Image& image = decoded.premultiplied;
  if (path_.empty() || loaded_ || uploadedBy != nullptr || !ahead_.rgba.empty() ||
      !isWhole(image) || image.width != width_ || image.height != height_)
    return false;
  ahead_ = std::move(decoded.premultiplied);
  measures_ = decoded.measures;
  return true;
}

TextureStore& TextureStore::instance() {
  static TextureStore cache;
  return cache;
}

namespace {

// A picture of an asset source without paths (an Android asset manager): read and decoded now.
RefPtr<Texture> decodedAsset(const std::string& name, std::string& problem) {
  std::vector<uint8_t> bytes;
  int w = 0, h = 0;
  Image image;
  if (!readFile(name, bytes)) {
    problem = "cannot be read";
  } else {
    problem = pngHeaderProblem(bytes.data(), bytes.size(), w, h);
    if (problem.empty() && !decodePngMemory(bytes.data(), bytes.size(), image))
      problem = pixelsUnlikeHeader(w, h);
  }
  if (!problem.empty()) {
    problem = name + " " + problem;
    return nullptr;
  }
  return Texture::fromImage(std::move(image), name);
}

// The texture of an asset, or null with the reason it is not there.
RefPtr<Texture> loadTexture(const std::string& name, std::string& problem) {
  const std::string path = fullPathForAsset(name);
  if (!path.empty()) {
    RefPtr<Texture> texture = Texture::fromFile(name, path, &problem);
    if (!texture) problem = path + " " + problem;
    return texture;
  }
  if (fileExists(name)) return decodedAsset(name, problem);
  problem = whyAssetIsMissing(name);
  return nullptr;
}

}  // namespace

RefPtr<Texture> TextureStore::get(const std::string& name) {
  if (listener_) listener_(name);
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::string problem;
  RefPtr<Texture> texture = loadTexture(name, problem);
  if (!texture) logOnce("image:" + name, "cannot load image \"" + name + "\": " + problem);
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
