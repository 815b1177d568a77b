/*
 * Feeds the PNG reader and writers with files in a temporary folder and compares pixels, sizes and
 * refusals. Input comes from two sources: writeRaw() uses libpng directly for colour types and bit
 * depths that the engine's savers are not asked for here, and sampleImage() goes through the
 * savers and is then read back, cut short or altered. Decoding is checked both from a file and
 * from memory, since the two entry points must agree. A refused picture must leave the output
 * image empty, and a refused save must leave no file behind.
 */
#include "engine/image/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace bw {
namespace {

namespace fs = std::filesystem;

// A temporary folder per test, removed afterwards.
class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders, which matters because several tests use the same file names.
    dir_ = fs::temp_directory_path() /
           ("bw_png_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
  // vector, not an error.
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file can be read back at once.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A PNG written straight through libpng in any colour type, to check the decoder's conversions.
struct RawPng {
  int width = 0, height = 0, colorType = 0, bitDepth = 8;
  bool interlaced = false;
  std::vector<std::vector<uint8_t>> rows;  // packed the way the file stores them
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // tRNS for palette pictures
  png_color_16 transparent{};         // tRNS for grey and RGB pictures
  // Needed because an all-zero transparent colour is itself a valid one, black, and could not
  // stand for "none".
  bool hasTransparent = false;
};

// Returns void because ASSERT needs it. A failed assertion leaves only this function, and the
// calling test goes on.
void writeRaw(const std::string& path, const RawPng& raw) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colorType,
               raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), int(raw.palette.size()));
  if (!raw.paletteAlpha.empty()) {
    png_set_tRNS(png, info, raw.paletteAlpha.data(), int(raw.paletteAlpha.size()), nullptr);
  }
  if (raw.hasTransparent) png_set_tRNS(png, info, nullptr, 0, &raw.transparent);
  // Writes the header chunks from what was set on info, so the palette and transparency must be
  // set before this call.
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // libpng takes pointers to mutable rows. They point into raw, which must stay alive until the
  // picture is written.
  for (auto& row : raw.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  // Takes whole rows even for an interlaced picture: libpng splits them into the passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

struct ColourCase {
  const char* name;
  RawPng raw;
  std::vector<uint8_t> expected;  // RGBA, rows top to bottom
};

// Fills the fields that every case needs. Palette, transparency and interlacing are set on the
// result by the cases that use them.
RawPng raw(int width, int height, int colorType, int bitDepth,
           std::vector<std::vector<uint8_t>> rows) {
  RawPng r;
  r.width = width;
  r.height = height;
  r.colorType = colorType;
  r.bitDepth = bitDepth;
  r.rows = std::move(rows);
  return r;
}

std::vector<ColourCase> colourCases() {
  std::vector<ColourCase> cases;
  // Palette with per-entry alpha: 2x1, entries 0 and 1.
  RawPng palette8 = raw(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}});
  palette8.palette = {{10, 20, 30}, {200, 100, 50}};
  // One alpha for two palette entries: entry 1 has none of its own and must come out opaque, hence
  // the 255 in the expected pixels.
  palette8.paletteAlpha = {128};
  cases.push_back({"palette8_trns", palette8, {10, 20, 30, 128, 200, 100, 50, 255}});
  // 2-bit palette, four pixels packed in one byte: indices 3, 2, 1, 0.
  RawPng palette2 = raw(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0b11100100}});
  // Each entry's channels equal its index, so the expected bytes show directly which entry was
  // picked. The leftmost pixel sits in the highest two bits.
  palette2.palette = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  cases.push_back({"palette2", palette2, {3, 3, 3, 255, 2, 2, 2, 255, 1, 1, 1, 255, 0, 0, 0, 255}});
  // 1-bit grey: pixels 1, 0.
  cases.push_back({"grey1",
                   raw(2, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10000000}}),
                   {255, 255, 255, 255, 0, 0, 0, 255}});
  // 8-bit grey with grey level 7 marked transparent.
  RawPng grey8 = raw(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{7, 90}});
  // The matching pixel keeps its grey level 7 and only its alpha becomes 0.
  grey8.transparent.gray = 7;
  grey8.hasTransparent = true;
  cases.push_back({"grey8_trns", grey8, {7, 7, 7, 0, 90, 90, 90, 255}});
  cases.push_back(
      {"grey_alpha8", raw(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{60, 70}}), {60, 60, 60, 70}});
  // 16-bit channels are scaled to 8 bits (0xffff -> 255, 0x8080 -> 128, 0 -> 0).
  cases.push_back({"rgb16",
                   raw(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0xff, 0xff, 0x80, 0x80, 0, 0}}),
                   {255, 128, 0, 255}});
  // Each channel is two bytes, high byte first. Alpha is scaled like the colours: 0x4040 becomes
  // 64.
  cases.push_back({"rgba16",
                   raw(1, 1, PNG_COLOR_TYPE_RGBA, 16, {{0, 0, 0xff, 0xff, 0x80, 0x80, 0x40, 0x40}}),
                   {0, 255, 128, 64}});
  // Interlaced RGB, large enough that all seven passes carry pixels.
  RawPng interlaced = raw(9, 9, PNG_COLOR_TYPE_RGB, 8, {});
  interlaced.interlaced = true;
  std::vector<uint8_t> expected;
  for (int y = 0; y < 9; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < 9; ++x) {
      // Red follows x and green follows y, so a pixel put in the wrong place by a pass shows up.
      // The largest value is 8 * 20 = 160, which fits in a byte.
      const uint8_t px[] = {uint8_t(x * 20), uint8_t(y * 20), uint8_t(x + y)};
      row.insert(row.end(), px, px + 3);
      expected.insert(expected.end(), {px[0], px[1], px[2], 255});
    }
    interlaced.rows.push_back(row);
  }
  cases.push_back({"interlaced_rgb8", interlaced, expected});
  return cases;
}

TEST_F(PngTest, DecodesEveryColourTypeToRgbaFromFileAndMemory) {
  for (const ColourCase& c : colourCases()) {
    SCOPED_TRACE(c.name);
    const std::string file = path(std::string(c.name) + ".png");
    writeRaw(file, c.raw);

    Image fromFile;
    ASSERT_TRUE(decodePng(file, fromFile));
    EXPECT_EQ(fromFile.width, c.raw.width);
    EXPECT_EQ(fromFile.height, c.raw.height);
    EXPECT_EQ(fromFile.rgba, c.expected);

    const std::vector<uint8_t> bytes = readBytes(file);
    Image fromMemory;
    ASSERT_TRUE(decodePngMemory(bytes.data(), bytes.size(), fromMemory));
    EXPECT_EQ(fromMemory.rgba, c.expected);

    int w = 0, h = 0;
    ASSERT_TRUE(readPngSize(file, w, h));
    EXPECT_EQ(w, c.raw.width);
    EXPECT_EQ(h, c.raw.height);
  }
}

// Six pixels with alphas 0, 50 and so on up to 250. The first is fully transparent but has green
// 255, so a saver or decoder that cleared or premultiplied hidden colours would fail the round
// trip.
Image sampleImage() {
  Image image{3, 2, {}};
  for (int i = 0; i < 6; ++i) {
    image.rgba.insert(image.rgba.end(),
                      {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), uint8_t(i * 50)});
  }
  return image;
}

TEST_F(PngTest, RgbaRoundTripKeepsEveryByte) {
  const Image image = sampleImage();
  ASSERT_TRUE(savePngRgba(path("a.png"), image));
  Image back;
  ASSERT_TRUE(decodePng(path("a.png"), back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, image.rgba);
}

// The old content is not a PNG, so a successful decode proves that it was replaced. The colour
// type is byte 25 of the file: 8 of signature, 4 of chunk length, 4 of chunk type, 4 each of width
// and height, and 1 of bit depth come before it.
TEST_F(PngTest, RgbSaveDropsAlphaAndReplacesTheOldFileWithoutLeftovers) {
  writeBytes(path("shot.png"), {'o', 'l', 'd'});
  const Image image = sampleImage();
  ASSERT_TRUE(savePngRgb(path("shot.png"), image));

  Image back;
  ASSERT_TRUE(decodePng(path("shot.png"), back));
  for (size_t i = 0; i < image.rgba.size(); ++i) {
    EXPECT_EQ(back.rgba[i], i % 4 == 3 ? 255 : image.rgba[i]) << "byte " << i;
  }
  // Colour type 2 (RGB) in the header.
  EXPECT_EQ(readBytes(path("shot.png"))[25], PNG_COLOR_TYPE_RGB);
  // Exactly one entry in the folder: the save left no temporary file beside the picture.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(PngTest, SaveFailsCleanlyForBadImagesAndUnwritablePlaces) {
  // A 4 x 4 picture needs 64 bytes and this one has 10. The save must notice that before it reads
  // past the buffer.
  Image shortBuffer{4, 4, std::vector<uint8_t>(10)};
  EXPECT_FALSE(savePngRgba(path("short.png"), shortBuffer));
  EXPECT_FALSE(savePngRgb(path("empty.png"), Image{}));
  EXPECT_FALSE(savePngRgb(path("no/such/folder/x.png"), sampleImage()));
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PngTest, BrokenFilesAreRejectedWithoutCrashing) {
  ASSERT_TRUE(savePngRgba(path("good.png"), sampleImage()));
  const std::vector<uint8_t> good = readBytes(path("good.png"));

  // Truncations: empty, signature only, mid-header, mid-data, missing the last byte.
  for (size_t length : {size_t(0), size_t(8), size_t(20), good.size() / 2, good.size() - 1}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(length));
    writeBytes(path("cut.png"), cut);
    Image image;
    EXPECT_FALSE(decodePng(path("cut.png"), image));
    EXPECT_FALSE(decodePngMemory(cut.data(), cut.size(), image));
    // The same image object went through both decoders, and neither may leave a size or pixels
    // behind.
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
  }

  // A flipped byte inside the image data fails its checksum.
  std::vector<uint8_t> corrupt = good;
  // The file ends with a 12-byte end chunk, preceded by the 4-byte checksum of the image data, so
  // 20 bytes from the end is still inside that data.
  corrupt[good.size() - 20] ^= 0x55;
  Image image;
  EXPECT_FALSE(decodePngMemory(corrupt.data(), corrupt.size(), image));

  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c',
                                     't', 'u', 'r', 'e', ' ', 'a', 't', ' ', 'a',
                                     'l', 'l', '.', '.', '.', '.', '\n'};
  writeBytes(path("text.png"), text);
  // Starting at -1 shows that a failed size read leaves its outputs alone, which a start at 0
  // could not tell from writing zeros.
  int w = -1, h = -1;
  EXPECT_FALSE(decodePng(path("text.png"), image));
  EXPECT_FALSE(readPngSize(path("text.png"), w, h));
  EXPECT_FALSE(decodePng(path("missing.png"), image));
  EXPECT_FALSE(readPngSize(path("missing.png"), w, h));
  EXPECT_FALSE(decodePngMemory(nullptr, 0, image));
  EXPECT_EQ(w, -1);
}

// A header that claims more than 4096 pixels a side is a broken file, from the header alone:
// neither decoder allocates for it, and its size is not read either (a 206-byte file claiming
// 16384 x 16384 would otherwise cost a gigabyte, or make a 16384-point button).
TEST_F(PngTest, HugeDeclaredSizeIsRejectedBeforeAllocating) {
  ASSERT_TRUE(savePngRgba(path("good.png"), sampleImage()));
  const std::vector<uint8_t> good = readBytes(path("good.png"));
  const struct {
    uint32_t width, height;
    bool accepted;
  } cases[] = {
      {0x7fffffff, 0x7fffffff, false},
      {16384, 16384, false},
      {4097, 1, false},
      {1, 4097, false},
      {4096, 4096, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    std::vector<uint8_t> bytes = good;
    // The header chunk's sides, with its checksum fixed so only the size is wrong.
    for (int i = 0; i < 4; ++i) {
      // The sides are stored high byte first, width at byte 16 and height at byte 20. For example,
      // 4097 becomes 0, 0, 16, 1.
      bytes[16 + i] = uint8_t(c.width >> (24 - 8 * i));
      bytes[20 + i] = uint8_t(c.height >> (24 - 8 * i));
    }
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from byte
    // 12, stored right after them at byte 29. Without this step the checksum alone could cause the
    // refusal and the limit would go untested.
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = uint8_t(crc >> (24 - 8 * i));
    writeBytes(path("huge.png"), bytes);

    Image image;
    int w = 0, h = 0;
    // 4096 is the largest side still accepted, and 4097 on either side alone is refused.
    EXPECT_EQ(readPngSize(path("huge.png"), w, h), c.accepted);
    EXPECT_FALSE(decodePng(path("huge.png"), image));  // its data is that of a 3 x 2 picture
    EXPECT_FALSE(decodePngMemory(bytes.data(), bytes.size(), image));
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST_F(PngTest, SizeComesFromTheHeaderAlone) {
  ASSERT_TRUE(savePngRgba(path("good.png"), sampleImage()));
  std::vector<uint8_t> bytes = readBytes(path("good.png"));
  // 24 bytes end just after the height, so the bit depth, the colour type and the header's
  // checksum are missing. decodePng refuses such a file, but the size must still be readable.
  bytes.resize(24);  // signature and the start of the header chunk only
  writeBytes(path("head.png"), bytes);
  int w = 0, h = 0;
  ASSERT_TRUE(readPngSize(path("head.png"), w, h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
}

}  // namespace
}  // namespace bw
