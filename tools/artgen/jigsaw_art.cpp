/*
 * Draws the jigsaw's boards, pieces and thumbnails from the vehicle models, and works out and
 * measures how the pieces cover a vehicle. Pictures are queued as functions that hold a table row
 * and draw from it when called. For planning, the vehicle is rendered to a mask, the mask is
 * divided into a grid of targets, and each piece is sized to hold the pixels nearest to it; the
 * resulting rows are printed, not stored. Pixels count y downwards and design points count it
 * upwards, so every step between the two has to flip y.
 */
#include "tools/artgen/jigsaw_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/backgrounds.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"

namespace artgen {

namespace {

Pt basePos(const JigsawRow& row) { return {row.basePos.x, row.basePos.y}; }

// The vehicle as it stands on the jigsaw board, drawn into a canvas whose top-left corner is the
// design point (left, top).
void drawFinishedWindow(cairo_t* cr, const VehicleModel& m, double left, double top) {
  // The translation must come before the flip: together they send design point (x, y) to pixel (x
  // - left, top - y), so (left, top) lands on (0, 0).
  cairo_save(cr);
  cairo_translate(cr, -left, top);
  cairo_scale(cr, 1, -1);
  drawVehicle(cr, m);
  cairo_restore(cr);
}

void drawFront(cairo_t* cr, const VehicleModel& m, const JigsawRow& row) {
  cairo_save(cr);
  placeOnBase(cr, kJigsawBaseWidth, kJigsawBaseHeight, basePos(row));
  drawVehicle(cr, m);
  cairo_restore(cr);
}

// The empty board: the vehicle's pale silhouette and its outlines, and nothing else, so a child
// sees at a glance the vehicle the pieces make; where a piece goes the game shows by blinking
// its target.
void drawBack(cairo_t* cr, const VehicleModel& m, const JigsawRow& row) {
  cairo_save(cr);
  placeOnBase(cr, kJigsawBaseWidth, kJigsawBaseHeight, basePos(row));
  // The silhouette goes through a group so that the 0.85 applies once to the finished shape;
  // fading each part separately would show where parts overlap.
  cairo_push_group(cr);
  drawVehicle(cr, m, VehicleLook::Silhouette, ink::cream);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.85);
  drawVehicle(cr, m, VehicleLook::Outline, withAlpha(ink::outline, 0.7));
  cairo_restore(cr);
}

// Cuts the piece by drawing the whole vehicle shifted, and lets the canvas edge, or the caller's
// clip, do the trimming. Design y points up, so the window's top is the target plus half the
// height.
void drawPiece(cairo_t* cr, const VehicleModel& m, const JigsawRow& row, int i) {
  const JigsawPoint t = row.targetPos[i];
  const JigsawSize s = row.pieceSize[i];
  drawFinishedWindow(cr, m, t.x - s.width / 2.0, t.y + s.height / 2.0);
}

void drawThumb(cairo_t* cr, const VehicleModel& m, const JigsawRow& row, int i) {
  const double ow = 5;
  roundRectPath(cr, ow, ow, kThumbWidth - 2 * ow, kThumbHeight - 2 * ow, 18);
  fillShaded(cr, ink::white, ow);
  const JigsawSize s = row.pieceSize[i];
  const double room = kThumbWidth - 24, roomH = kThumbHeight - 24;
  // The smaller ratio keeps the piece's proportions and fits both sides. A 110 by 110 piece has 96
  // by 88 to fill, so it is scaled by 0.8 to 88 by 88 and starts at (16, 12).
  const double scale = std::min(room / s.width, roomH / s.height);
  cairo_save(cr);
  cairo_translate(cr, (kThumbWidth - s.width * scale) / 2, (kThumbHeight - s.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  // Dividing by the scale keeps the corner radius at 10 thumbnail pixels whatever the piece's
  // size. The clip must be set before drawPiece, which would otherwise paint the vehicle beyond
  // the piece.
  roundRectPath(cr, 0, 0, s.width, s.height, 10 / scale);
  cairo_clip(cr);
  drawPiece(cr, m, row, i);
  cairo_restore(cr);
}

// The vehicle's mask in the finished picture's pixels: true where it is drawn.
std::vector<bool> vehicleMask(const VehicleModel& m, const JigsawRow& row) {
  // An A8 surface stores only opacity, so the colour passed to drawVehicle does not affect the
  // mask.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kJigsawBaseWidth,
                                                        kJigsawBaseHeight);
  cairo_t* cr = cairo_create(surface);
  placeOnBase(cr, kJigsawBaseWidth, kJigsawBaseHeight, basePos(row));
  drawVehicle(cr, m, VehicleLook::Silhouette, ink::outline);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so pixels are addressed by the stride, not by the width. Values up to 24
  // of 255 count as empty, which leaves out the faintest edge pixels.
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<bool> mask(size_t(kJigsawBaseWidth) * kJigsawBaseHeight);
  for (int y = 0; y < kJigsawBaseHeight; ++y)
    for (int x = 0; x < kJigsawBaseWidth; ++x)
      mask[size_t(y) * kJigsawBaseWidth + x] = data[y * stride + x] > 24;
  cairo_surface_destroy(surface);
  return mask;
}

// Pixel (x, y) of the finished picture as a design point.
Pt designPoint(const JigsawRow& row, int x, int y) {
  // The half takes the pixel's centre. With basePos (622, 352), pixel (0, 0) becomes (72.5,
  // 711.5).
  return {x + 0.5 + row.basePos.x - kJigsawBaseWidth / 2.0,
          row.basePos.y + kJigsawBaseHeight / 2.0 - (y + 0.5)};
}

// The numbers in each grid add up to its piece count. A count without a case gets the grid of 12,
// so a new count needs its own case or the targets will not match it.
const std::vector<int>& gridFor(int pieceCount) {
  // Pieces per band, bottom band first: the top band (cabin, seat and bars) is the narrowest.
  static const std::vector<int> g8{3, 3, 2}, g9{3, 3, 3}, g10{4, 4, 2}, g11{4, 4, 3}, g12{5, 4, 3},
      g14{5, 5, 4};
  switch (pieceCount) {
    case 8: return g8;
    case 9: return g9;
    case 10: return g10;
    case 11: return g11;
    case 14: return g14;
    default: return g12;
  }
}

// Divides the vehicle's height into equal bands and each band's own width into columns, then puts
// a target at the centre of the vehicle's pixels in each cell. Targets come out bottom band first,
// left to right. With rows 100 to 399 and three bands, the first band is rows 300 to 399.
std::vector<Pt> gridTargets(const std::vector<bool>& mask, const JigsawRow& row) {
  int y0 = kJigsawBaseHeight, y1 = -1;
  for (int y = 0; y < kJigsawBaseHeight; ++y)
    for (int x = 0; x < kJigsawBaseWidth; ++x)
      if (mask[size_t(y) * kJigsawBaseWidth + x]) {
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  const std::vector<int>& grid = gridFor(row.pieceCount);
  const int bands = int(grid.size());
  std::vector<Pt> targets;
  for (int b = 0; b < bands; ++b) {
    // Bands run from the bottom of the picture (high y) up.
    const int bandBottom = y1 + 1 - (y1 + 1 - y0) * b / bands,
              bandTop = y1 + 1 - (y1 + 1 - y0) * (b + 1) / bands;
    int x0 = kJigsawBaseWidth, x1 = -1;
    for (int y = bandTop; y < bandBottom; ++y)
      for (int x = 0; x < kJigsawBaseWidth; ++x)
        if (mask[size_t(y) * kJigsawBaseWidth + x]) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
        }
    const int cols = grid[b];
    for (int c = 0; c < cols; ++c) {
      const int cx0 = x0 + (x1 + 1 - x0) * c / cols, cx1 = x0 + (x1 + 1 - x0) * (c + 1) / cols;
      // The box starts inside out so that the first pixel sets all four sides. If the cell holds
      // no vehicle pixel, averaging the swapped edges still gives about the middle of the cell.
      int bx0 = cx1, bx1 = cx0, by0 = bandBottom, by1 = bandTop;
      for (int y = bandTop; y < bandBottom; ++y)
        for (int x = cx0; x < cx1; ++x)
          if (mask[size_t(y) * kJigsawBaseWidth + x]) {
            bx0 = std::min(bx0, x);
            bx1 = std::max(bx1, x);
            by0 = std::min(by0, y);
            by1 = std::max(by1, y);
          }
      const Pt a = designPoint(row, bx0, by1), z = designPoint(row, bx1, by0);
      // Rounds to steps of 0.2, so 581.27 becomes 581.2 and prints as a short literal. Clamping
      // follows the rounding so that the rounded value cannot leave the allowed range.
      Pt t{std::round((a.x + z.x) / 2 * 5) / 5, std::round((a.y + z.y) / 2 * 5) / 5};
      t.x = std::clamp(t.x, double(kJigsawTargetMin.x), double(kJigsawTargetMax.x));
      t.y = std::clamp(t.y, double(kJigsawTargetMin.y), double(kJigsawTargetMax.y));
      targets.push_back(t);
    }
  }
  return targets;
}

// Sizes each piece to hold every vehicle pixel nearer to its target than to any other.
std::vector<JigsawSize> coverSizes(const std::vector<bool>& mask, const JigsawRow& row,
                                   const std::vector<Pt>& targets) {
  // The furthest distance from each target to a pixel of its own, per axis. A target that wins no
  // pixel stays at 0 and gets the smallest size.
  std::vector<double> reachX(targets.size(), 0), reachY(targets.size(), 0);
  for (int y = 0; y < kJigsawBaseHeight; ++y)
    for (int x = 0; x < kJigsawBaseWidth; ++x) {
      if (!mask[size_t(y) * kJigsawBaseWidth + x]) continue;
      const Pt p = designPoint(row, x, y);
      size_t best = 0;
      double bestD = 1e18;
      for (size_t i = 0; i < targets.size(); ++i) {
        const double d = std::hypot(p.x - targets[i].x, p.y - targets[i].y);
        // The strict comparison gives a pixel at equal distance to the earlier target.
        if (d < bestD) bestD = d, best = i;
      }
      // The extra 1 takes in the whole pixel, since p is only its centre.
      reachX[best] = std::max(reachX[best], std::fabs(p.x - targets[best].x) + 1);
      reachY[best] = std::max(reachY[best], std::fabs(p.y - targets[best].y) + 1);
    }
  std::vector<JigsawSize> sizes;
  for (size_t i = 0; i < targets.size(); ++i) {
    // A piece is centred on its target, so its side is twice the larger reach, in whole even
    // numbers: a reach of 60.3 gives 122, and one of 40 gives the minimum of 110.
    auto side = [](double reach) {
      return float(std::max<double>(kMinPieceSide, 2 * std::ceil(reach)));
    };
    sizes.push_back({side(reachX[i]), side(reachY[i])});
  }
  return sizes;
}

}  // namespace

double jigsawCoverage(const JigsawRow& row) {
  const std::vector<bool> mask = vehicleMask(vehicleModel(row.isCar, row.number), row);
  size_t inside = 0, covered = 0;
  for (int y = 0; y < kJigsawBaseHeight; ++y)
    for (int x = 0; x < kJigsawBaseWidth; ++x) {
      if (!mask[size_t(y) * kJigsawBaseWidth + x]) continue;
      ++inside;
      const Pt p = designPoint(row, x, y);
      for (int i = 0; i < row.pieceCount; ++i) {
        const JigsawPoint t = row.targetPos[i];
        const JigsawSize s = row.pieceSize[i];
        // Pieces may overlap, so the search stops at the first hit and counts a pixel once. A
        // pixel centre exactly on a piece's edge counts as covered.
        if (std::fabs(p.x - t.x) <= s.width / 2 && std::fabs(p.y - t.y) <= s.height / 2) {
          ++covered;
          break;
        }
      }
    }
  return inside ? double(covered) / inside : 0.0;
}

namespace {
// A float as a C++ literal: "622" or "581.2f".
std::string literal(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  std::string s = text;
  // %g drops trailing zeros, so a whole number has no point and must stay without the suffix: 622f
  // is not valid C++.
  return s.find('.') == std::string::npos ? s : s + "f";
}
}  // namespace

void proposeJigsawRows(std::FILE* out) {
  static const int carPieces[10] = {14, 12, 12, 12, 12, 12, 12, 12, 10, 14};
  for (const VehicleModel& m : vehicleModels()) {
    JigsawRow row{};
    row.isCar = m.isCar;
    row.number = m.number;
    // The base position and piece count must be set before the mask and grid are made, because
    // both read them from the row.
    row.basePos = (m.isCar && m.number == 8) ? JigsawPoint{622, 302} : JigsawPoint{622, 352};
    row.pieceCount = m.isCar ? carPieces[m.number - 1]
                             : (m.number == 10   ? 11
                                : m.number == 11 ? 8
                                                 : 9);
    const std::vector<bool> mask = vehicleMask(m, row);
    std::vector<Pt> targets;
    // The printed count comes from row but these targets come from the table, so the two counts
    // have to agree for number 1. Without a table row the grid is used here too.
    if (const JigsawRow* given = jigsawRow(m.isCar, m.number); given && m.number == 1) {
      for (int i = 0; i < given->pieceCount; ++i)
        targets.push_back({given->targetPos[i].x, given->targetPos[i].y});
    } else {
      targets = gridTargets(mask, row);
    }
    const std::vector<JigsawSize> sizes = coverSizes(mask, row, targets);
    std::fprintf(out, "  {%s, %d, {%g, %g}, %d,\n   {", m.isCar ? "true" : "false", m.number,
                 row.basePos.x, row.basePos.y, row.pieceCount);
    for (size_t i = 0; i < targets.size(); ++i)
      std::fprintf(out, "%s{%s, %s}", i ? ", " : "", literal(targets[i].x).c_str(),
                   literal(targets[i].y).c_str());
    std::fprintf(out, "},\n   {");
    // The sizes are whole numbers, so they need no float suffix.
    for (size_t i = 0; i < sizes.size(); ++i)
      std::fprintf(out, "%s{%g, %g}", i ? ", " : "", sizes[i].width, sizes[i].height);
    std::fprintf(out, "}},\n");
  }
}

namespace {

// The tray at the left edge that holds the four thumbnails.
void sidePanel(cairo_t* cr, double w, double h) {
  const double ow = 7;
  roundRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow, 34);
  fillShaded(cr, ink::orange, ow);
  // On the 150 by 580 tray this inner field is 114 by 544, leaving a rim of the first fill around
  // it.
  roundRectPath(cr, 18, 18, w - 36, h - 36, 24);
  setColour(cr, withAlpha(tint(ink::orange, 0.55), 1));
  cairo_fill(cr);
}

}  // namespace

void addJigsawPictures(std::vector<Picture>& out) {
  out.push_back({"R_BBg.png", kBackgroundWidth, kBackgroundHeight,
                 [](cairo_t* cr) { drawBackground(cr, Scene::Workshop); }});
  out.push_back({"J_Car_Sedow.png", 900, 90, [](cairo_t* cr) { groundShadow(cr, 900, 90); }});
  out.push_back({"J_side-penal.png", 150, 580, [](cairo_t* cr) { sidePanel(cr, 150, 580); }});
  for (const JigsawRow& row : kJigsawRows) {
    // The drawing functions run after this loop has moved on, so they copy pointers to the model
    // and the row; both must outlive the picture list.
    const VehicleModel* m = &vehicleModel(row.isCar, row.number);
    const JigsawRow* r = &row;
    out.push_back({jigsawPictureName(row.isCar, row.number, "Back"), kJigsawBaseWidth,
                   kJigsawBaseHeight, [m, r](cairo_t* cr) { drawBack(cr, *m, *r); }});
    out.push_back({jigsawPictureName(row.isCar, row.number, "Front"), kJigsawBaseWidth,
                   kJigsawBaseHeight, [m, r](cairo_t* cr) { drawFront(cr, *m, *r); }});
    for (int i = 0; i < row.pieceCount; ++i) {
      // The conversion to int drops fractions, so the canvas matches the table's size only when
      // that is whole, as coverSizes makes it. Piece numbers in the names start at 1, while the
      // row's arrays start at 0.
      out.push_back({jigsawPictureName(row.isCar, row.number, "Use", i + 1),
                     int(row.pieceSize[i].width), int(row.pieceSize[i].height),
                     [m, r, i](cairo_t* cr) { drawPiece(cr, *m, *r, i); }});
      out.push_back({jigsawPictureName(row.isCar, row.number, "Thumb", i + 1), kThumbWidth,
                     kThumbHeight, [m, r, i](cairo_t* cr) { drawThumb(cr, *m, *r, i); }});
    }
  }
}

}  // namespace artgen
