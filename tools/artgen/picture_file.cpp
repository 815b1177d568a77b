#include "tools/artgen/picture_file.h"

#include <libimagequant.h>
#include <omp.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace artgen {
namespace {

// Straight 8-bit RGBA, rows top to bottom, as the game's decoders give it.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  size_t count() const { return size_t(width) * size_t(height); }
};

// A palette picture: one index a pixel into at most 256 straight RGBA colours.
struct Indexed {
  std::vector<std::array<uint8_t, 4>> palette;
  std::vector<uint8_t> indices;
};

// Cairo's premultiplied native-endian pixels made straight, rounded as cairo's own PNG writer
// rounds them, so a full-colour file holds what it always held.
Rgba straightPixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Rgba out;
  out.width = cairo_image_surface_get_width(surface);
  out.height = cairo_image_surface_get_height(surface);
  out.pixels.resize(out.count() * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  uint8_t* to = out.pixels.data();
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < out.width; ++x, to += 4) {
      const uint32_t p = row[x];
      const unsigned a = p >> 24;
      const unsigned channels[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
      for (int c = 0; c < 3; ++c) to[c] = a == 0 ? 0 : uint8_t((channels[c] * 255 + a / 2) / a);
      to[3] = uint8_t(a);
    }
  }
  return out;
}

uint32_t packed(const uint8_t* p) {
  return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// Every colour of a picture of at most 256, in the order first met, or nothing.
std::optional<Indexed> exactPalette(const Rgba& image) {
  Indexed out;
  std::unordered_map<uint32_t, uint8_t> index;
  out.indices.resize(image.count());
  for (size_t i = 0; i < image.count(); ++i) {
    const uint8_t* p = &image.pixels[i * 4];
    auto [at, added] = index.try_emplace(packed(p), uint8_t(out.palette.size()));
    if (added) {
      if (out.palette.size() == 256) return std::nullopt;
      out.palette.push_back({p[0], p[1], p[2], p[3]});
    }
    out.indices[i] = at->second;
  }
  return out;
}

// The library's objects, destroyed by their own calls.
struct LiqFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};
using Attr = std::unique_ptr<liq_attr, LiqFree>;
using Image = std::unique_ptr<liq_image, LiqFree>;
using Result = std::unique_ptr<liq_result, LiqFree>;

// The picture quantised to 256 colours with dithering, or nothing when the library fails.
std::optional<Indexed> quantised(const Rgba& image) {
  // One thread inside the library: the sums of its colour search then come in the same order
  // on every machine (the generator already draws a picture a thread).
  omp_set_num_threads(1);
  Attr attr(liq_attr_create());
  if (!attr || liq_set_max_colors(attr.get(), 256) != LIQ_OK ||
      liq_set_speed(attr.get(), 4) != LIQ_OK)
    return std::nullopt;
  Image input(liq_image_create_rgba(attr.get(), image.pixels.data(), image.width, image.height, 0));
  if (!input) return std::nullopt;
  // A clear entry for the clear pixels, which faint edges are often quantised with otherwise.
  bool anyClear = false;
  for (size_t i = 0; i < image.count() && !anyClear; ++i) anyClear = image.pixels[i * 4 + 3] == 0;
  if (anyClear && liq_image_add_fixed_color(input.get(), liq_color{0, 0, 0, 0}) != LIQ_OK)
    return std::nullopt;
  liq_result* made = nullptr;
  if (liq_image_quantize(input.get(), attr.get(), &made) != LIQ_OK) return std::nullopt;
  Result result(made);
  liq_set_dithering_level(result.get(), 1.0f);
  Indexed out;
  out.indices.resize(image.count());
  if (liq_write_remapped_image(result.get(), input.get(), out.indices.data(), out.indices.size()) !=
      LIQ_OK)
    return std::nullopt;
  const liq_palette* palette = liq_get_palette(result.get());
  for (unsigned i = 0; i < palette->count; ++i) {
    const liq_color c = palette->entries[i];
    out.palette.push_back({c.r, c.g, c.b, c.a});
  }
  return out;
}

int premultiplied(unsigned channel, unsigned alpha) { return int((channel * alpha + 127) / 255); }

// How far apart a pixel and an entry look: their premultiplied channels' squared differences.
int distance(const uint8_t* pixel, const std::array<uint8_t, 4>& entry) {
  int sum = 0;
  for (size_t c = 0; c < 3; ++c) {
    const int d = premultiplied(pixel[c], pixel[3]) - premultiplied(entry[c], entry[3]);
    sum += d * d;
  }
  const int d = int(pixel[3]) - entry[3];
  return sum + d * d;
}

// The root mean square of the premultiplied channels' differences, in 8-bit levels: what a
// blend of the picture over anything shows differs by about that much. Colours under full
// transparency count for nothing, as they show nothing.
double paletteError(const Rgba& image, const Indexed& indexed) {
  double sum = 0;
  for (size_t i = 0; i < image.count(); ++i)
    sum += distance(&image.pixels[i * 4], indexed.palette[indexed.indices[i]]);
  return image.count() ? std::sqrt(sum / double(image.count() * 4)) : 0;
}

// Fully transparent (0), translucent (1) or fully opaque (2).
int alphaClass(uint8_t alpha) { return alpha == 0 ? 0 : alpha == 255 ? 2 : 1; }

// Gives each pixel that the quantiser put in another alpha class (a faint edge pixel on a clear
// entry, an opaque one on an almost opaque entry) the nearest entry of its own class. False when
// the palette has no entry of a class the picture needs.
bool keepAlphaClasses(const Rgba& image, Indexed& indexed) {
  for (size_t i = 0; i < image.count(); ++i) {
    const uint8_t* pixel = &image.pixels[i * 4];
    const int wanted = alphaClass(pixel[3]);
    if (alphaClass(indexed.palette[indexed.indices[i]][3]) == wanted) continue;
    int best = -1, bestDistance = 0;
    for (size_t e = 0; e < indexed.palette.size(); ++e) {
      if (alphaClass(indexed.palette[e][3]) != wanted) continue;
      const int d = distance(pixel, indexed.palette[e]);
      if (best < 0 || d < bestDistance) best = int(e), bestDistance = d;
    }
    if (best < 0) return false;
    indexed.indices[i] = uint8_t(best);
  }
  return true;
}

// Puts the palette's translucent entries first, so the tRNS chunk (alphas up to the last
// translucent entry) is as short as it can be.
void translucentFirst(Indexed& indexed) {
  std::vector<uint8_t> order(indexed.palette.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = uint8_t(i);
  std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) {
    return (indexed.palette[a][3] == 255) < (indexed.palette[b][3] == 255);
  });
  std::array<uint8_t, 256> newIndex{};
  std::vector<std::array<uint8_t, 4>> palette;
  for (size_t i = 0; i < order.size(); ++i) {
    newIndex[order[i]] = uint8_t(i);
    palette.push_back(indexed.palette[order[i]]);
  }
  indexed.palette = std::move(palette);
  for (uint8_t& index : indexed.indices) index = newIndex[index];
}

// ---- Writing ------------------------------------------------------------------------------------

[[noreturn]] void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void noWarning(png_structp, png_const_charp) {}

// What one write holds, outside the function that calls setjmp.
struct Writer {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
  ~Writer() {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

// The libpng calls of a write: the header and chunks `describe` sets, then the rows.
template <typename Describe>
bool runWrite(Writer& w, Describe describe) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, w.file);
  png_set_compression_level(w.png, 9);
  describe(w.png, w.info);
  png_write_info(w.png, w.info);
  png_write_image(w.png, w.rows.data());
  png_write_end(w.png, nullptr);
  return true;
}

// Writes rows of `rowBytes` from `data` through a temporary file renamed over `path`.
template <typename Describe>
bool writePng(const std::string& path, const uint8_t* data, int height, size_t rowBytes,
              Describe describe) {
  const std::string temporary = path + ".tmp";
  bool ok = false;
  {
    Writer w;
    w.file = std::fopen(temporary.c_str(), "wb");
    if (!w.file) return false;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, noWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    for (int y = 0; y < height; ++y)
      w.rows.push_back(const_cast<uint8_t*>(data) + size_t(y) * rowBytes);
    ok = w.info && runWrite(w, describe);
    std::FILE* file = w.file;
    w.file = nullptr;
    if (std::fclose(file) != 0) ok = false;
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(temporary, path, ec);
  if (!ok || ec) std::filesystem::remove(temporary, ec);
  return ok && !ec;
}

bool writeRgba(const std::string& path, const Rgba& image) {
  return writePng(path, image.pixels.data(), image.height, size_t(image.width) * 4,
                  [&](png_structp png, png_infop info) {
                    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                  });
}

bool writeIndexed(const std::string& path, const Rgba& image, const Indexed& indexed) {
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  for (const std::array<uint8_t, 4>& c : indexed.palette) {
    colours.push_back({c[0], c[1], c[2]});
    if (c[3] != 255) alphas.push_back(c[3]);  // the translucent entries come first
  }
  return writePng(path, indexed.indices.data(), image.height, size_t(image.width),
                  [&](png_structp png, png_infop info) {
                    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
                    png_set_PLTE(png, info, colours.data(), int(colours.size()));
                    if (!alphas.empty())
                      png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
                    // Palette rows compress best unfiltered.
                    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
                  });
}

size_t fileSize(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size_t(size);
}

}  // namespace

bool writePictureFile(cairo_surface_t* surface, const std::string& path, bool fullColour,
                      PictureFileReport* report, bool measureFullColour) {
  const Rgba image = straightPixels(surface);
  PictureFileReport made;
  std::optional<Indexed> indexed = exactPalette(image);
  made.exact = indexed.has_value();
  if (fullColour) {
    indexed.reset();
  } else if (!indexed) {
    indexed = quantised(image);
    if (indexed && !keepAlphaClasses(image, *indexed)) indexed.reset();
    if (indexed) made.error = paletteError(image, *indexed);
    if (indexed && made.error > kMaxPaletteError) indexed.reset();
  }
  bool ok;
  if (indexed) {
    translucentFirst(*indexed);
    made.palette = true;
    made.colours = int(indexed->palette.size());
    ok = writeIndexed(path, image, *indexed);
  } else {
    made.exact = false;
    ok = writeRgba(path, image);
  }
  made.bytes = ok ? fileSize(path) : 0;
  if (measureFullColour) {
    const std::string full = path + ".full";
    if (writeRgba(full, image)) made.fullColourBytes = fileSize(full);
    std::error_code ec;
    std::filesystem::remove(full, ec);
  }
  if (report) *report = made;
  return ok;
}

}  // namespace artgen
