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

// Decodes any PNG (palette, grey, 16-bit, with or without alpha) into RGBA.
bool decodePng(const std::string& path, Image& out);
// Decodes a PNG held in memory.
bool decodePngMemory(const uint8_t* data, size_t size, Image& out);
// Reads only the header's width and height.
bool readPngSize(const std::string& path, int& width, int& height);
// Saves as 8-bit RGB without alpha, written atomically (temporary file, then rename).
bool savePngRgb(const std::string& path, const Image& image);
// Saves as 8-bit RGBA (the asset generator and the test driver's screenshots).
bool savePngRgba(const std::string& path, const Image& image);

}  // namespace bw
