#include "engine/image/png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace bw {
namespace {

constexpr png_uint_32 kMaxSide = kMaxPictureSide;

// libpng reports errors through this handler; we jump back to the setjmp point without printing,
// because the caller decides what (if anything) to log.
[[noreturn]] void silentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void silentWarning(png_structp, png_const_charp) {}

// Bytes of a PNG held in memory, read front to back.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t offset = 0;
};

void readFromMemory(png_structp png, png_bytep dest, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->offset) png_error(png, "truncated");
  std::memcpy(dest, reader->data + reader->offset, length);
  reader->offset += length;
}

// Everything a decode touches lives here, outside the function that calls setjmp, so a jump back
// never skips a destructor or reads a local changed after setjmp.
struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
  ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Asks libpng to hand every colour type and depth to us as 8-bit RGBA.
void requestRgba8(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// The libpng calls of a decode; returns false if libpng jumped back with an error.
bool runDecode(ReadState& state, Image& out) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_set_user_limits(state.png, kMaxSide, kMaxSide);
  png_read_info(state.png, state.info);
  // libpng checks the sides only; the header's claim is checked here before anything is made.
  if (!isAcceptedPictureSize(png_get_image_width(state.png, state.info),
                             png_get_image_height(state.png, state.info)))
    return false;
  requestRgba8(state.png, state.info);
  const png_uint_32 width = png_get_image_width(state.png, state.info);
  const png_uint_32 height = png_get_image_height(state.png, state.info);
  if (png_get_rowbytes(state.png, state.info) != size_t(width) * 4) return false;
  out.rgba.resize(size_t(width) * height * 4);
  state.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) state.rows[y] = out.rgba.data() + size_t(y) * width * 4;
  png_read_image(state.png, state.rows.data());
  png_read_end(state.png, nullptr);
  out.width = int(width);
  out.height = int(height);
  return true;
}

// Sets up libpng for reading through `setupInput` and decodes; `out` is left empty on failure.
template <typename SetupInput>
bool decodeWith(SetupInput setupInput, Image& out) {
  out = Image{};
  ReadState state;
  state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, silentError, silentWarning);
  if (!state.png) return false;
  state.info = png_create_info_struct(state.png);
  if (!state.info) return false;
  setupInput(state.png);
  bool ok = false;
  try {
    ok = runDecode(state, out);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) out = Image{};
  return ok;
}

struct FileCloser {
  std::FILE* file = nullptr;
  ~FileCloser() {
    if (file) std::fclose(file);
  }
};

// State of one write, kept outside the setjmp frame like ReadState.
struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
  std::vector<png_bytep> rows;  // into the image's own RGBA pixels
  ~WriteState() {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

bool runEncode(WriteState& state, int width, int height, int channels, bool fast) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_init_io(state.png, state.file);
  if (fast) {
    png_set_compression_level(state.png, 1);
    png_set_filter(state.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  }
  png_set_IHDR(state.png, state.info, png_uint_32(width), png_uint_32(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(state.png, state.info);
  if (channels == 3) png_set_filler(state.png, 0, PNG_FILLER_AFTER);  // alpha dropped as it goes
  png_write_image(state.png, state.rows.data());
  png_write_end(state.png, nullptr);
  return true;
}

// Points the rows at the RGBA image itself (libpng copies each row before it transforms it),
// rather than copying a whole picture more for the length of the write.
void pointRows(const Image& image, WriteState& state) {
  state.rows.resize(image.height);
  const size_t stride = size_t(image.width) * 4;
  auto* pixels = const_cast<uint8_t*>(image.rgba.data());
  for (int y = 0; y < image.height; ++y) state.rows[y] = pixels + y * stride;
}

// Encodes into a temporary file next to `path`, then renames it over `path`, so a reader never
// sees a half-written picture.
bool savePng(const std::string& path, const Image& image, int channels, bool fast = false) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < size_t(image.width) * image.height * 4) {
    return false;
  }
  const std::string temporary = path + ".tmp";
  bool ok = false;
  {
    WriteState state;
    try {
      pointRows(image, state);
    } catch (const std::bad_alloc&) {
      return false;
    }
    state.file = std::fopen(temporary.c_str(), "wb");
    if (!state.file) return false;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, silentError, silentWarning);
    if (state.png) state.info = png_create_info_struct(state.png);
    ok = state.info && runEncode(state, image.width, image.height, channels, fast);
    if (ok) ok = std::fflush(state.file) == 0;
    std::FILE* file = state.file;
    state.file = nullptr;
    if (std::fclose(file) != 0) ok = false;
  }
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace

bool decodePng(const std::string& path, Image& out) {
  FileCloser input{std::fopen(path.c_str(), "rb")};
  if (!input.file) {
    out = Image{};
    return false;
  }
  return decodeWith([&](png_structp png) { png_init_io(png, input.file); }, out);
}

bool decodePngMemory(const uint8_t* data, size_t size, Image& out) {
  if (!data) size = 0;
  MemoryReader reader{data, size};
  return decodeWith([&](png_structp png) { png_set_read_fn(png, &reader, readFromMemory); }, out);
}

bool savePngRgb(const std::string& path, const Image& image) { return savePng(path, image, 3); }

bool savePngRgba(const std::string& path, const Image& image) { return savePng(path, image, 4); }

bool savePngRgbaFast(const std::string& path, const Image& image) {
  return savePng(path, image, 4, true);
}

}  // namespace bw
