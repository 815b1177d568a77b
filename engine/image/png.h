#pragma once
// PNG files through libpng: decoding pictures for textures (size known without a GPU) and saving
// pixel buffers (the screenshot). Failures return false and log nothing: the caller knows which
// file matters and logs it once.
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// The largest picture accepted: 4096 x 4096 pixels (64 MB as RGBA), the texture size every
// device the game ships to can hold, and more than twice the side of the game's largest
// picture (1820 x 1024). A file whose header claims more is broken: it is refused from its header
// alone, before anything is allocated, by the decoders and by readPngSize alike.
inline constexpr uint32_t kMaxPictureSide = 4096;
bool isAcceptedPictureSize(uint64_t width, uint64_t height);

// Decodes any PNG (palette, grey, 16-bit, with or without alpha) into RGBA.
bool decodePng(const std::string& path, Image& out);
// Decodes a PNG held in memory.
bool decodePngMemory(const uint8_t* data, size_t size, Image& out);
// Reads only the header's width and height. When it cannot, `problem` (if given) says why, as
// the end of a sentence about the file: "is empty", "is not a PNG", "claims 5000x5000 pixels
// (at most 4096x4096)", "cannot be opened".
bool readPngSize(const std::string& path, int& width, int& height, std::string* problem = nullptr);
// The same for a file's first bytes held in memory: "" when they start a picture of an accepted
// size, which is then set.
std::string pngHeaderProblem(const uint8_t* bytes, size_t size, int& width, int& height);
// Saves as 8-bit RGB without alpha, written atomically (temporary file, then rename).
bool savePngRgb(const std::string& path, const Image& image);
// Saves as 8-bit RGBA (the asset generator and the test driver's screenshots).
bool savePngRgba(const std::string& path, const Image& image);
// Saves as 8-bit RGBA quickly: the fastest compression and one filter for every row, for
// screenshots, which are written often and read once (larger files, the same pixels).
bool savePngRgbaFast(const std::string& path, const Image& image);

}  // namespace bw
