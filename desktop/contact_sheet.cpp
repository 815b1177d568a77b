/*
 * Turns a list of pictures into one sheet. Both public entry points scale every shot to the
 * layout's tile width first and then hand the tiles to sheetOfTiles, which drops the empty ones,
 * works out the sheet's size from the rest, fills the ground and copies the tiles in row by row.
 * Scaling and layout must use the same tile width, because the copying step does not clip.
 */
#include "desktop/contact_sheet.h"

#include <algorithm>
#include <cmath>

namespace brimwash {
namespace {

constexpr uint8_t kGround[3] = {38, 38, 46};

// The tile must fit on the sheet at this place: rows are copied whole, and one that is too wide
// would run on into the next sheet row or past the buffer.
void paste(const bw::Image& tile, bw::Image& sheet, int left, int top) {
  for (int y = 0; y < tile.height; ++y) {
    const uint8_t* from = &tile.rgba[size_t(y) * size_t(tile.width) * 4];
    uint8_t* to = &sheet.rgba[(size_t(top + y) * size_t(sheet.width) + size_t(left)) * 4];
    std::copy(from, from + size_t(tile.width) * 4, to);
  }
}

}  // namespace

bw::Image scaledToWidth(const bw::Image& image, int width) {
  bw::Image out;
  // The empty result has width 0, which sheetOfTiles takes as the sign to leave the tile out.
  if (image.width <= 0 || image.height <= 0 || width <= 0) return out;
  out.width = width;
  // 1365x768 at width 320 gives 180.04, so 180 rows. A very flat picture would round to 0 and is
  // kept at one row.
  out.height = std::max(1, int(std::lround(double(image.height) * width / image.width)));
  out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
  const double sx = double(image.width) / out.width, sy = double(image.height) / out.height;
  for (int y = 0; y < out.height; ++y) {
    // Each output pixel averages a box of whole source pixels, and when shrinking, one box ends
    // where the next starts. From 1365 to 320 wide the step is about 4.27, so the boxes run 0-4,
    // 4-8, 8-12, 12-17. When enlarging, a box could come out empty; the y0 + 1 keeps one pixel in
    // it, so the count below is never 0.
    const int y0 = int(y * sy), y1 = std::max(y0 + 1, std::min(image.height, int((y + 1) * sy)));
    for (int x = 0; x < out.width; ++x) {
      const int x0 = int(x * sx), x1 = std::max(x0 + 1, std::min(image.width, int((x + 1) * sx)));
      unsigned sum[4] = {0, 0, 0, 0};
      for (int v = y0; v < y1; ++v)
        for (int u = x0; u < x1; ++u)
          for (int c = 0; c < 4; ++c)
            sum[c] += image.rgba[(size_t(v) * size_t(image.width) + size_t(u)) * 4 + size_t(c)];
      const unsigned count = unsigned((y1 - y0) * (x1 - x0));
      // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives 3, not
      // 2.
      for (int c = 0; c < 4; ++c)
        out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(c)] = uint8_t(
            (sum[c] + count / 2) / count);
    }
  }
  return out;
}

namespace {

// The tiles, already scaled to the layout's width, laid out on the sheet.
bw::Image sheetOfTiles(std::vector<bw::Image> tiles, const ContactSheetLayout& layout) {
  bw::Image sheet;
  tiles.erase(
      std::remove_if(tiles.begin(), tiles.end(), [](const bw::Image& t) { return t.width == 0; }),
      tiles.end());
  if (tiles.empty()) return sheet;

  // With fewer tiles than columns the sheet narrows to fit them. The division below rounds up: 13
  // tiles in 4 columns make 4 rows.
  const int columns = std::min<int>(layout.columns, int(tiles.size()));
  const int rows = (int(tiles.size()) + columns - 1) / columns;
  std::vector<int> rowHeights(size_t(rows), 0);
  for (size_t i = 0; i < tiles.size(); ++i)
    rowHeights[i / size_t(columns)] = std::max(rowHeights[i / size_t(columns)], tiles[i].height);

  // A gap goes before the first column and after each one: 12 + 4 * (320 + 12) = 1340 pixels with
  // the default layout.
  sheet.width = layout.gap + columns * (layout.tileWidth + layout.gap);
  sheet.height = layout.gap;
  for (int h : rowHeights) sheet.height += h + layout.gap;
  sheet.rgba.resize(size_t(sheet.width) * size_t(sheet.height) * 4);
  for (size_t p = 0; p < sheet.rgba.size(); p += 4) {
    std::copy(kGround, kGround + 3, &sheet.rgba[p]);
    sheet.rgba[p + 3] = 255;
  }
  int top = layout.gap;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const size_t i = size_t(row * columns + col);
      if (i >= tiles.size()) break;
      paste(tiles[i], sheet, layout.gap + col * (layout.tileWidth + layout.gap), top);
    }
    // The tallest tile of a row sets the step to the next; shorter ones hang from the top with
    // ground below.
    top += rowHeights[size_t(row)] + layout.gap;
  }
  return sheet;
}

}  // namespace

bw::Image contactSheet(const std::vector<bw::Image>& shots, const ContactSheetLayout& layout) {
  std::vector<bw::Image> tiles;
  for (const bw::Image& shot : shots) tiles.push_back(scaledToWidth(shot, layout.tileWidth));
  return sheetOfTiles(std::move(tiles), layout);
}

bool writeContactSheet(const std::vector<std::string>& shotFiles, const std::string& path,
                       std::string& why) {
  // One shot decoded at a time and kept only as its tile: a whole chain's shots at full size
  // would be the run's largest memory.
  const ContactSheetLayout layout;
  std::vector<bw::Image> tiles;
  for (const std::string& file : shotFiles) {
    bw::Image image;
    if (!bw::decodePng(file, image)) {
      why = "cannot read the shot " + file;
      return false;
    }
    tiles.push_back(scaledToWidth(image, layout.tileWidth));
  }
  const bw::Image sheet = sheetOfTiles(std::move(tiles), layout);
  // Reached with an empty file list, or when every picture was empty.
  if (sheet.width == 0) {
    why = "no shots to put on a contact sheet";
    return false;
  }
  if (!bw::savePngRgb(path, sheet)) {
    why = "cannot write the contact sheet " + path;
    return false;
  }
  return true;
}

}  // namespace brimwash
