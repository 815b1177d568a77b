#pragma once
// Pictures. A texture knows its size from the PNG header alone, so everything but drawing works
// without a GPU; its pixels are decoded the first time a renderer asks for them.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/image/png.h"

namespace bw {

// Multiplies each pixel's colour by its alpha, rounded to nearest: the form renderers keep
// pictures in. Opaque pixels, most of a picture's, are skipped.
void premultiplyAlpha(Image& image);

class Texture : public RefCounted {
 public:
  // A texture of a PNG file at `fullPath`, known as `name` (the asset name the game used). Null
  // when the header cannot be read; `problem` (if given) then says why.
  static RefPtr<Texture> fromFile(const std::string& name, const std::string& fullPath,
                                  std::string* problem = nullptr);
  // A texture of pixels already in memory (render textures, generated pictures).
  static RefPtr<Texture> fromImage(Image image, std::string name = {});

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {float(width_), float(height_)}; }

  // The RGBA pixels, decoded on first use. A file that turns out to be broken gives an empty
  // image and one log line naming it.
  const Image& pixels();
  bool hasPixelsLoaded() const { return loaded_; }
  // Replaces the pixels (and size); bumps the revision so a renderer re-uploads.
  void setPixels(Image image);
  // Changes whenever the pixels change.
  uint32_t revision() const { return revision_; }
  // Frees the decoded pixels of a picture read from a file (the renderer has its own copy once
  // uploaded); the size stays, and pixels() decodes again if asked. Pixels made in memory stay.
  void releasePixels();

  // What measuring a picture's pixels tells (see the accessors below).
  struct Measures {
    Rect visible;
    Rect opaqueInner;
    float radius = 0;
    bool opaque = false;
    bool uniform = false;
  };
  // A picture decoded ahead of its first draw, off the frame (see engine/render/picture_loader.h):
  // premultiplied pixels and their measures.
  struct Decoded {
    Image premultiplied;
    Measures measures;
  };
  // Decodes, measures and premultiplies a PNG file. Touches no texture, so any thread may call
  // it; a broken file gives an empty image (the draw pass then decodes it itself and logs it).
  static Decoded decodeAhead(const std::string& fullPath);
  // How many picture files have been decoded so far, on any thread: a picture decoded twice is
  // work and memory spent twice.
  static uint64_t filesDecoded();
  // Takes pixels decoded ahead for a picture read from a file whose pixels are neither loaded
  // nor uploaded, when they have the header's size; false (nothing taken) otherwise.
  bool takeDecoded(Decoded decoded);
  // The pixels decoded ahead and not yet uploaded, or null: the draw pass uploads them as they
  // are, and pixels() still gives straight ones (decoding the file again).
  const Image* premultipliedPixels() const { return ahead_.rgba.empty() ? nullptr : &ahead_; }

  // Known once the pixels have been decoded (and kept when they are freed): the smallest
  // rectangle, in texture pixels from the top left, holding every pixel that is not fully
  // transparent (empty when none is), and whether every pixel is fully opaque. The draw pass
  // trims sprites to the one and draws the other without blending.
  Rect visibleBounds() const { return measures_.visible; }
  // How far from the centre of those bounds the visible pixels, grown by one (as far as linear
  // filtering reaches from them), lie at most, in texture pixels: a round picture turned any way
  // changes no pixel outside the box of that circle, which is far smaller than its turned square's.
  float visibleRadius() const { return measures_.radius; }
  // The largest rectangle of fully opaque pixels, in texture pixels from the top left (empty
  // when there is none): the draw pass draws the part of a sprite that samples only these
  // without blending, and only the rest of it blended.
  Rect opaqueInnerBounds() const { return measures_.opaqueInner; }
  // Whether every pixel is the same: such a picture samples to that colour everywhere, however
  // it is scaled or filtered, so the draw pass uploads it as a single pixel.
  bool isUniform() const { return measures_.uniform; }
  bool isOpaque() const { return measures_.opaque; }

  // Slots for the draw pass that uploaded the picture: which pass (compared, never followed by
  // the texture) and that pass's record of the upload, so drawing a sprite looks nothing up.
  const void* uploadedBy = nullptr;
  void* uploadRecord = nullptr;
  // Set while the picture loader holds the picture for a screen about to start: its upload then
  // outlives the sweep of a scene change.
  bool keepUploaded = false;

 private:
  Texture() = default;
  std::string name_;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  void measureAlpha();

  bool loaded_ = false;
  uint32_t revision_ = 1;
  Image image_;
  Image ahead_;  // premultiplied, decoded ahead
  Measures measures_;
};

// Textures by asset name, loaded once. A missing or unreadable picture gives null and one log
// line naming the file and what is wrong with it (once per file for the whole run):
//   cannot load image "X.png": missing (looked in the asset folders /a/, /b/)
//   cannot load image "X.png": /a/X.png is not a regular file | is empty | is not a PNG |
//     is cut short before its size | claims 5000x5000 pixels (at most 4096x4096)
// and a picture whose pixels turn out not to be what its header claims, when first decoded:
//   cannot decode image "X.png": /a/X.png does not hold the 64x64 pixels its header claims …
class TextureStore {
 public:
  static TextureStore& instance();

  // The texture of an asset, or null.
  RefPtr<Texture> get(const std::string& name);
  // Told every name asked of get(), so the game can learn which pictures a screen loads. It
  // outlives clear(): it is the game's wiring, not a picture.
  void setRequestListener(std::function<void(const std::string&)> listener) {
    listener_ = std::move(listener);
  }
  // Forgets one picture or all (a fresh engine starts empty).
  void remove(const std::string& name);
  void clear();
  // Forgets the pictures nothing else holds (the screens that used them are gone); a later get()
  // reads the file's header again. Known missing files stay known.
  void forgetUnused();
  size_t size() const { return textures_.size(); }
  // Counts the clears, so caches of pictures made elsewhere (the particle files' own) know
  // when a fresh engine has started and they must start afresh too.
  uint64_t generation() const { return generation_; }

 private:
  std::unordered_map<std::string, RefPtr<Texture>> textures_;  // null entries: known missing
  std::function<void(const std::string&)> listener_;
  uint64_t generation_ = 0;
};

}  // namespace bw
