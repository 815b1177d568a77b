// The race's pictures: the road tiles seen from above (start, middle and finish), every vehicle
// seen from above, the fuel can and the two obstacles, the countdown, the finish and game-over
// pictures, the restart button and the fuel gauge.
//
// The tiles are kBackgroundWidth wide, centred on x 650 of the design area, and
// kRacingTileHeight tall (the road's table says why). Everything on them repeats every 128
// points down the tile, or is drawn again one tile up and down, so one tile's top row meets the
// next tile's bottom row without a seam. The lanes are centred on kRacingLaneX.
#include <cmath>
#include <string>
#include <vector>

#include "activities/racing/racing_table.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"
#include "tools/artgen/vehicle_model.h"

namespace artgen {
namespace {

constexpr int kTileW = kBackgroundWidth;
constexpr int kTileH = kRacingTileHeight;
// The tile's left edge in design points (its centre stands on x 650).
constexpr double kTileLeft = 650 - kTileW / 2.0;
// The asphalt, and the kerbs beside it, in design x.
constexpr double kRoadLeft = 318, kRoadRight = 1040, kKerb = 18;
// Road markings, kerb blocks and mowing stripes all repeat this often.
constexpr double kPeriod = 128;

constexpr Colour kAsphalt{0.36, 0.37, 0.42};
constexpr Colour kGrass{0.45, 0.78, 0.32};
constexpr Colour kGrassLight{0.52, 0.84, 0.38};

double tileX(double designX) { return designX - kTileLeft; }

// --- The road tiles ------------------------------------------------------------------------

void grass(cairo_t* cr) {
  setColour(cr, kGrass);
  cairo_paint(cr);
  setColour(cr, kGrassLight);
  for (double y = 0; y < kTileH; y += kPeriod) {
    cairo_rectangle(cr, 0, y, kTileW, kPeriod / 2);
    cairo_fill(cr);
  }
}

void tree(cairo_t* cr, double x, double y, double r) {
  circlePath(cr, x + r * 0.15, y + r * 0.2, r);
  setColour(cr, withAlpha(ink::outline, 0.25));
  cairo_fill(cr);
  circlePath(cr, x, y, r);
  fillShaded(cr, ink::green, 5);
  circlePath(cr, x - r * 0.3, y - r * 0.3, r * 0.45);
  setColour(cr, withAlpha(ink::lime, 0.8));
  cairo_fill(cr);
}

void flowers(cairo_t* cr, double x, double y, Colour c) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    circlePath(cr, x + std::cos(a) * 14, y + std::sin(a) * 14, 6);
    fillOutlined(cr, c, 2);
  }
  circlePath(cr, x, y, 5);
  fillOutlined(cr, ink::yellow, 2);
}

// Trees and flowers on both verges, each drawn a tile up and down as well, so what crosses the
// tile's edge goes on in the next tile.
void verges(cairo_t* cr) {
  struct Thing {
    double x, y, r;  // design x, tile y (down), size; r 0 for flowers
    Colour c;
  };
  static const Thing kThings[] = {
      {40, 60, 70, {}},           {190, 250, 56, {}},       {80, 420, 64, {}},
      {230, 600, 50, {}},         {-120, 700, 80, {}},      {1140, 120, 60, {}},
      {1300, 330, 74, {}},        {1160, 520, 52, {}},      {1420, 690, 66, {}},
      {1250, 760, 40, {}},        {150, 120, 0, ink::pink}, {260, 470, 0, ink::white},
      {-60, 300, 0, ink::purple}, {1110, 420, 0, ink::red}, {1240, 40, 0, ink::white},
      {1380, 560, 0, ink::pink},
  };
  for (double shift : {-double(kTileH), 0.0, double(kTileH)})
    for (const Thing& t : kThings) {
      if (t.r > 0)
        tree(cr, tileX(t.x), t.y + shift, t.r);
      else
        flowers(cr, tileX(t.x), t.y + shift, t.c);
    }
}

void road(cairo_t* cr) {
  // Kerbs: red and white blocks.
  for (double edge : {kRoadLeft - kKerb, kRoadRight})
    for (double y = 0; y < kTileH; y += kPeriod / 2) {
      cairo_rectangle(cr, tileX(edge), y, kKerb, kPeriod / 4);
      setColour(cr, ink::red);
      cairo_fill(cr);
      cairo_rectangle(cr, tileX(edge), y + kPeriod / 4, kKerb, kPeriod / 4);
      setColour(cr, ink::white);
      cairo_fill(cr);
    }
  cairo_rectangle(cr, tileX(kRoadLeft), 0, kRoadRight - kRoadLeft, kTileH);
  setColour(cr, kAsphalt);
  cairo_fill(cr);
  // White edge lines and the dashed lines between the lanes.
  setColour(cr, ink::white);
  for (double x : {kRoadLeft + 14, kRoadRight - 22}) {
    cairo_rectangle(cr, tileX(x), 0, 8, kTileH);
    cairo_fill(cr);
  }
  for (int gap = 0; gap < 2; ++gap) {
    const double x = (kRacingLaneX[gap] + kRacingLaneX[gap + 1]) / 2;
    for (double y = kPeriod / 4; y < kTileH; y += kPeriod) {
      roundRectPath(cr, tileX(x) - 5, y, 10, kPeriod / 2, 4);
      cairo_fill(cr);
    }
  }
}

// A chequered band across the road, centred on tile row y (down).
void chequeredBand(cairo_t* cr, double y, double height) {
  const int rows = 2;
  const double cell = height / rows;
  const int cols = int(std::ceil((kRoadRight - kRoadLeft) / cell));
  cairo_save(cr);
  cairo_rectangle(cr, tileX(kRoadLeft), y - height / 2, kRoadRight - kRoadLeft, height);
  cairo_clip(cr);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      cairo_rectangle(cr, tileX(kRoadLeft) + c * cell, y - height / 2 + r * cell, cell, cell);
      setColour(cr, (r + c) % 2 ? ink::outline : ink::white);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void flag(cairo_t* cr, double x, double y, Colour c) {
  thickLine(cr, {{x, y + 60}, {x, y - 50}}, 8, ink::grey, 3);
  roundedPolygonPath(cr, {{x, y - 50}, {x + 70, y - 35}, {x, y - 10}}, 4);
  fillShaded(cr, c, 4);
}

enum class Tile { Start, Middle, Finish };

void drawTile(cairo_t* cr, Tile tile) {
  grass(cr);
  verges(cr);
  road(cr);
  if (tile == Tile::Start) {
    // Just ahead of the waiting vehicle's nose (design y 290 on the first tile).
    chequeredBand(cr, kTileH - 290, 40);
  } else if (tile == Tile::Finish) {
    // 120 points above the tile's centre: the run stops with the vehicle just across it.
    const double y = kTileH / 2.0 - 120;
    chequeredBand(cr, y, 56);
    flag(cr, tileX(kRoadLeft - 70), y, ink::red);
    flag(cr, tileX(kRoadRight + 50), y, ink::blue);
  }
}

// --- The vehicles from above -----------------------------------------------------------------

// The model's lengthwise stripes: its clipped bands across the body (taxi chequers excepted).
std::vector<Colour> modelStripes(const VehicleModel& m) {
  std::vector<Colour> stripes;
  for (const Shape& s : m.shapes)
    if (s.clipToBody && s.kind == ShapeKind::Polygon && s.pts.size() == 4 && s.pts[1].x >= 1400)
      stripes.push_back(m.paintColour(s.paint));
  return stripes;
}

int modelSpots(const VehicleModel& m) {
  int spots = 0;
  for (const Shape& s : m.shapes)
    if (s.clipToBody && s.kind == ShapeKind::Circle) ++spots;
  return spots;
}

void tyre(cairo_t* cr, double cx, double cy, double w, double h) {
  roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, w / 2.5);
  fillOutlined(cr, ink::tyre, 4);
}

// A car seen from above, nose up, filling w by h.
void carTop(cairo_t* cr, const VehicleModel& m, double w, double h) {
  const int n = m.number;
  const bool openWheel = n == 10;
  const double ow = 5;
  const double tyreW = 18, tyreH = h * 0.17;
  const double bodyX0 = openWheel ? w * 0.28 : 12, bodyX1 = w - bodyX0;
  const double bodyW = bodyX1 - bodyX0;
  const double y0 = openWheel ? 26 : 6, y1 = h - (n == 4 ? 30 : 6);
  for (double y : {h * 0.24, h * 0.76})
    for (double x : {openWheel ? 18.0 : 12.0, openWheel ? w - 18.0 : w - 12.0})
      tyre(cr, x, y, tyreW, tyreH);

  if (n == 4) {  // the jeep's spare wheel on its back
    circlePath(cr, w / 2, h - 26, 22);
    fillOutlined(cr, ink::tyre, 4);
    circlePath(cr, w / 2, h - 26, 11);
    fillOutlined(cr, tint(m.trim, 0.35), 3);
  }
  if (openWheel) {  // the racing car's wings
    roundRectPath(cr, 6, 6, w - 12, 24, 8);
    fillShaded(cr, m.trim, 4);
    roundRectPath(cr, 10, h - 30, w - 20, 24, 8);
    fillShaded(cr, m.trim, 4);
  }
  const double round = n == 6 ? bodyW * 0.45 : (openWheel ? bodyW * 0.4 : 26);
  const double taper = openWheel ? bodyW * 0.2 : 6;
  roundedPolygonPath(cr,
                     {{bodyX0 + taper, y0},
                      {bodyX1 - taper, y0},
                      {bodyX1, y0 + h * 0.2},
                      {bodyX1, y1},
                      {bodyX0, y1},
                      {bodyX0, y0 + h * 0.2}},
                     round);
  cairo_path_t* body = cairo_copy_path(cr);
  fillShaded(cr, m.body, ow);

  // Stripes from the model run from nose to tail; spots stay spots.
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  const std::vector<Colour> stripes = modelStripes(m);
  for (size_t i = 0; i < stripes.size(); ++i) {
    const double sw = bodyW * (stripes.size() == 1 ? 0.22 : 0.12);
    const double x = stripes.size() == 1 ? w / 2 : w / 2 + (i == 0 ? -1 : 1) * sw * 0.8;
    setColour(cr, stripes[i]);
    cairo_rectangle(cr, x - sw / 2, 0, sw, h);
    cairo_fill(cr);
  }
  if (n == 3 || n == 9) {  // the taxi's chequers and the police car's band, down both sides
    for (double x : {bodyX0, bodyX1 - 14}) {
      for (double y = y0; y < y1; y += 14) {
        cairo_rectangle(cr, x, y, 14, n == 3 ? 7 : 14);
        setColour(cr, m.trim);
        cairo_fill(cr);
      }
    }
  }
  for (int i = 0; i < modelSpots(m); ++i) {
    circlePath(cr, bodyX0 + bodyW * (0.25 + 0.5 * (i % 2)), y0 + (y1 - y0) * (0.12 + 0.15 * i), 11);
    setColour(cr, m.trim);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_path_destroy(body);

  // Lamps at the nose, tail lamps at the back.
  for (double x : {bodyX0 + 16, bodyX1 - 16}) {
    circlePath(cr, x, y0 + 10, openWheel ? 6 : 9);
    fillOutlined(cr, ink::lamp, 3);
    if (!openWheel) {
      roundRectPath(cr, x - 9, y1 - 12, 18, 8, 3);
      fillOutlined(cr, Colour{0.95, 0.2, 0.18}, 3);
    }
  }

  if (openWheel) {  // the driver's helmet in the open cockpit
    roundRectPath(cr, w / 2 - bodyW * 0.3, h * 0.45, bodyW * 0.6, h * 0.22, 12);
    fillOutlined(cr, ink::darkGrey, 4);
    circlePath(cr, w / 2, h * 0.52, bodyW * 0.26);
    fillShaded(cr, m.trim, 4);
    roundRectPath(cr, w / 2 - bodyW * 0.18, h * 0.52 - bodyW * 0.24, bodyW * 0.36, 8, 4);
    fillOutlined(cr, ink::white, 2);
    return;
  }
  // The cabin: windscreen, roof and rear window. The pickup's cabin is short, its bed open.
  const bool pickup = n == 7, sports = n == 5;
  const double screenTop = y0 + h * (sports ? 0.34 : 0.24), roofTop = screenTop + h * 0.12;
  const double roofBottom = pickup ? roofTop + h * 0.14
                                   : (sports ? roofTop + h * 0.16 : y1 - h * 0.24);
  const double inset = bodyW * 0.14;
  roundedPolygonPath(cr,
                     {{bodyX0 + inset + 6, screenTop},
                      {bodyX1 - inset - 6, screenTop},
                      {bodyX1 - inset, roofTop},
                      {bodyX0 + inset, roofTop}},
                     6);
  fillOutlined(cr, ink::glass, 4);
  roundRectPath(cr, bodyX0 + inset, roofTop, bodyW - 2 * inset, roofBottom - roofTop, 10);
  fillShaded(cr, tint(m.body, 0.12), 4);
  roundRectPath(cr, bodyX0 + inset + 4, roofBottom, bodyW - 2 * inset - 8, h * 0.06, 5);
  fillOutlined(cr, ink::glass, 4);
  // Mirrors.
  for (double x : {bodyX0 - 4, bodyX1 - 6}) {
    roundRectPath(cr, x, screenTop - 2, 10, 12, 4);
    fillOutlined(cr, m.body, 3);
  }
  const double roofMid = (roofTop + roofBottom) / 2;
  switch (n) {
    case 3:  // the taxi's roof sign
      roundRectPath(cr, w / 2 - 24, roofMid - 10, 48, 20, 6);
      fillOutlined(cr, ink::white, 3);
      break;
    case 4:  // the jeep's roof rack
      for (double x : {bodyX0 + inset + 10, bodyX1 - inset - 10})
        thickLine(cr, {{x, roofTop + 8}, {x, roofBottom - 8}}, 5, ink::grey, 2);
      for (double t : {0.3, 0.7})
        thickLine(cr,
                  {{bodyX0 + inset + 10, roofTop + (roofBottom - roofTop) * t},
                   {bodyX1 - inset - 10, roofTop + (roofBottom - roofTop) * t}},
                  5, ink::grey, 2);
      break;
    case 5:  // the sports car's rear wing
      roundRectPath(cr, bodyX0 - 2, y1 - 30, bodyW + 4, 16, 6);
      fillShaded(cr, m.trim, 4);
      break;
    case 7:  // the pickup's open bed
      roundRectPath(cr, bodyX0 + 12, roofBottom + h * 0.09, bodyW - 24, y1 - roofBottom - h * 0.13,
                    8);
      fillOutlined(cr, tint(m.body, -0.3), 4);
      break;
    case 8:  // the camper's roof box
      roundRectPath(cr, w / 2 - bodyW * 0.26, roofTop + 14, bodyW * 0.52,
                    (roofBottom - roofTop) * 0.55, 10);
      fillShaded(cr, m.trim, 4);
      break;
    case 9:  // the police car's lights
      roundRectPath(cr, w / 2 - 30, roofMid - 9, 30, 18, 5);
      fillOutlined(cr, ink::red, 3);
      roundRectPath(cr, w / 2, roofMid - 9, 30, 18, 5);
      fillOutlined(cr, ink::blue, 3);
      break;
    default: break;
  }
}

// A motorbike seen from above, front wheel up, filling w by h.
void bikeTop(cairo_t* cr, const VehicleModel& m, double w, double h) {
  const int n = m.number;
  const double cx = w / 2;
  const bool scooter = n == 2 || n == 5 || n == 9;
  const Colour metal = ink::grey, dark = ink::darkGrey;
  const Colour seat{0.25, 0.2, 0.22};
  // Wheels with their mudguards.
  tyre(cr, cx, h * 0.15, 18, h * 0.24);
  tyre(cr, cx, h * 0.84, 20, h * 0.26);
  roundRectPath(cr, cx - 12, h * 0.06, 24, h * 0.12, 10);
  fillOutlined(cr, m.trim, 3);
  if (n == 7) {  // the cruiser's twin pipes
    for (double side : {-1.0, 1.0})
      thickLine(cr, {{cx + side * w * 0.3, h * 0.55}, {cx + side * w * 0.34, h * 0.94}}, 9, metal,
                3);
  } else {
    thickLine(cr, {{cx + w * 0.22, h * 0.55}, {cx + w * 0.26, h * 0.9}}, 10, metal, 3);
  }
  if (n == 6) {  // the police bike's blue bags
    for (double side : {-1.0, 1.0}) {
      roundRectPath(cr, cx + side * w * 0.3 - w * 0.17, h * 0.62, w * 0.34, h * 0.2, 8);
      fillShaded(cr, m.trim, 3);
    }
  }
  // The body: a scooter's wide footboard, a motorbike's tank.
  const double bodyW = scooter ? w * 0.56 : (n == 10 ? w * 0.66 : w * 0.44);
  const double bodyTop = h * (n == 10 ? 0.2 : 0.26), bodyBottom = h * (scooter ? 0.72 : 0.58);
  roundRectPath(cr, cx - bodyW / 2, bodyTop, bodyW, bodyBottom - bodyTop, bodyW * 0.45);
  fillShaded(cr, m.body, 4);
  const std::vector<Colour> stripes = modelStripes(m);
  if (!stripes.empty()) {
    roundRectPath(cr, cx - 5, bodyTop + 10, 10, bodyBottom - bodyTop - 20, 5);
    fillOutlined(cr, stripes.front(), 2);
  }
  if (n == 10) {  // the racing bike's number disc
    circlePath(cr, cx, (bodyTop + bodyBottom) / 2, bodyW * 0.28);
    fillOutlined(cr, ink::white, 3);
    circlePath(cr, cx, (bodyTop + bodyBottom) / 2, bodyW * 0.14);
    fillOutlined(cr, m.trim, 2);
  }
  // The seat (the cafe racer's humped cowl in its trim colour).
  const double seatTop = scooter ? h * 0.5 : h * 0.54;
  roundRectPath(cr, cx - w * 0.17, seatTop, w * 0.34, h * 0.2, w * 0.14);
  fillShaded(cr, seat, 4);
  if (n == 8) {
    roundRectPath(cr, cx - w * 0.17, seatTop + h * 0.14, w * 0.34, h * 0.1, 8);
    fillShaded(cr, m.trim, 3);
  }
  if (n == 5) {  // the delivery box
    roundRectPath(cr, cx - w * 0.42, h * 0.7, w * 0.84, h * 0.22, 10);
    fillShaded(cr, m.trim, 4);
    circlePath(cr, cx, h * 0.81, h * 0.06);
    fillOutlined(cr, ink::white, 3);
  }
  if (n == 6) {  // the blue light on its pole
    circlePath(cr, cx, h * 0.8, 9);
    fillOutlined(cr, ink::blue, 3);
  }
  // The handlebar across the front, with grips; tall chopper bars stand wider.
  const double barY = h * 0.24, barHalf = (n == 3 ? 0.48 : 0.42) * w;
  thickLine(cr, {{cx - barHalf, barY + 6}, {cx, barY}, {cx + barHalf, barY + 6}}, 8, dark, 3);
  for (double side : {-1.0, 1.0}) {
    roundRectPath(cr, cx + side * barHalf - 6, barY - 2, 12, 18, 5);
    fillOutlined(cr, ink::outline, 2);
  }
  // Front details.
  switch (n) {
    case 1:  // windscreen
      roundRectPath(cr, cx - w * 0.2, h * 0.17, w * 0.4, h * 0.07, 6);
      fillOutlined(cr, ink::glass, 3);
      break;
    case 2:
    case 5:  // the scooter's front shield
      roundRectPath(cr, cx - w * 0.28, h * 0.18, w * 0.56, h * 0.06, 8);
      fillShaded(cr, m.body, 3);
      break;
    case 4:  // number plate
      roundRectPath(cr, cx - w * 0.2, h * 0.04, w * 0.4, h * 0.07, 6);
      fillOutlined(cr, ink::white, 3);
      break;
    case 9:  // basket
      roundRectPath(cr, cx - w * 0.3, h * 0.02, w * 0.6, h * 0.12, 6);
      fillOutlined(cr, m.trim, 3);
      break;
    default: break;
  }
  circlePath(cr, cx, h * 0.2, 8);
  fillOutlined(cr, ink::lamp, 3);
}

// --- Road objects, countdown, results, gauge ---------------------------------------------------

// A red fuel can with a drop on it.
void fuelCan(cairo_t* cr, double w, double h) {
  roundRectPath(cr, w * 0.55, 4, w * 0.3, h * 0.2, 6);
  fillOutlined(cr, ink::yellow, 4);
  roundRectPath(cr, 6, h * 0.14, w - 12, h * 0.82, 14);
  fillShaded(cr, ink::red, 5);
  roundRectPath(cr, w * 0.18, h * 0.22, w * 0.3, h * 0.1, 5);
  fillOutlined(cr, tint(ink::red, -0.3), 3);
  roundedPolygonPath(
      cr, {{w / 2, h * 0.38}, {w * 0.68, h * 0.66}, {w / 2, h * 0.82}, {w * 0.32, h * 0.66}}, 10);
  fillOutlined(cr, ink::yellow, 3);
}

// A pile of grey boulders.
void boulders(cairo_t* cr, double w, double h) {
  const struct {
    double x, y, r;
  } kRocks[] = {{0.32, 0.6, 0.27}, {0.7, 0.62, 0.25}, {0.5, 0.35, 0.28}};
  for (const auto& rock : kRocks) {
    roundedPolygonPath(cr,
                       {{w * (rock.x - rock.r), h * rock.y},
                        {w * (rock.x - rock.r * 0.4), h * (rock.y - rock.r)},
                        {w * (rock.x + rock.r * 0.6), h * (rock.y - rock.r * 0.9)},
                        {w * (rock.x + rock.r), h * (rock.y + rock.r * 0.2)},
                        {w * (rock.x + rock.r * 0.3), h * (rock.y + rock.r)},
                        {w * (rock.x - rock.r * 0.7), h * (rock.y + rock.r * 0.8)}},
                       14);
    fillShaded(cr, ink::grey, 5);
  }
}

// A striped roadworks barrier with a cone at each end.
void barrier(cairo_t* cr, double w, double h) {
  roundRectPath(cr, 26, h * 0.25, w - 52, h * 0.5, 10);
  cairo_path_t* board = cairo_copy_path(cr);
  fillOutlined(cr, ink::white, 5);
  cairo_save(cr);
  cairo_append_path(cr, board);
  cairo_clip(cr);
  setColour(cr, ink::red);
  for (double x = 0; x < w; x += 40) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 20, h);
    cairo_line_to(cr, x + 50, 0);
    cairo_line_to(cr, x + 30, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_append_path(cr, board);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_path_destroy(board);
  for (double x : {24.0, w - 24}) {
    circlePath(cr, x, h / 2, 22);
    fillShaded(cr, ink::orange, 4);
    circlePath(cr, x, h / 2, 12);
    fillOutlined(cr, ink::white, 3);
    circlePath(cr, x, h / 2, 5);
    fillOutlined(cr, ink::orange, 2);
  }
}

void bigText(cairo_t* cr, const std::string& text, double w, double h, double size, Colour c) {
  outlinedText(cr, text, w / 2, h / 2, size, c, 10);
}

// The chequered flags beside "FINISH!".
void finishPicture(cairo_t* cr, double w, double h) {
  for (double x : {70.0, w - 70}) {
    thickLine(cr, {{x - 30, h - 20}, {x - 30, 30}}, 8, ink::grey, 3);
    cairo_save(cr);
    roundRectPath(cr, x - 30, 30, 70, 50, 4);
    cairo_clip_preserve(cr);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c) {
        cairo_rectangle(cr, x - 30 + c * 12, 30 + r * 12.5, 12, 12.5);
        setColour(cr, (r + c) % 2 ? ink::outline : ink::white);
        cairo_fill(cr);
      }
    cairo_restore(cr);
    roundRectPath(cr, x - 30, 30, 70, 50, 4);
    setColour(cr, ink::outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  bigText(cr, "FINISH!", w, h, 92, ink::yellow);
}

// A round arrow: go again.
void restartButton(cairo_t* cr, double w, double h) {
  const double ow = 6;
  roundRectPath(cr, ow, ow + 6, w - 2 * ow, h - 2 * ow - 6, (h - 2 * ow) / 2);
  fillOutlined(cr, tint(ink::green, -0.35), ow);
  roundRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow - 8, (h - 2 * ow) / 2);
  fillShaded(cr, ink::green, ow);
  const double cx = w / 2, cy = h / 2 - 4, r = h * 0.25;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.35);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 14 + 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, ink::white);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  const double ax = cx + r * std::cos(-M_PI * 0.35), ay = cy + r * std::sin(-M_PI * 0.35);
  roundedPolygonPath(cr, {{ax - 18, ay - 16}, {ax + 18, ay - 6}, {ax - 4, ay + 22}}, 3);
  fillOutlined(cr, ink::white, 4);
}

constexpr int kGaugeW = 80, kGaugeH = 290;
constexpr int kFillW = 44, kFillH = 214;

// The gauge's frame: a window for the fill, centred, and a pump above it.
void gaugeBack(cairo_t* cr) {
  roundRectPath(cr, 5, 5, kGaugeW - 10, kGaugeH - 10, 26);
  fillShaded(cr, ink::blue, 5);
  roundRectPath(cr, (kGaugeW - kFillW) / 2.0 - 3, (kGaugeH - kFillH) / 2.0 - 3, kFillW + 6,
                kFillH + 6, 10);
  fillOutlined(cr, ink::darkGrey, 3);
  // A small fuel pump in the top margin.
  roundRectPath(cr, kGaugeW / 2.0 - 10, 10, 16, 20, 3);
  fillOutlined(cr, ink::white, 2);
  thickLine(cr, {{kGaugeW / 2.0 + 6, 16}, {kGaugeW / 2.0 + 14, 22}, {kGaugeW / 2.0 + 14, 28}}, 3,
            ink::white, 1.5);
  outlinedText(cr, "E", kGaugeW / 2.0, kGaugeH - 20, 18, ink::white, 2);
}

// The fill: red at the bottom (nearly empty) to green at the top (full).
void gaugeFill(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kFillH, 0, 0);
  cairo_pattern_add_color_stop_rgb(g, 0.0, ink::red.r, ink::red.g, ink::red.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, ink::yellow.r, ink::yellow.g, ink::yellow.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, ink::green.r, ink::green.g, ink::green.b);
  roundRectPath(cr, 0, 0, kFillW, kFillH, 8);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Marks for each quarter.
  setColour(cr, withAlpha(ink::white, 0.7));
  for (int q = 1; q < 4; ++q) {
    cairo_rectangle(cr, 0, kFillH * q / 4.0 - 1.5, kFillW * 0.4, 3);
    cairo_fill(cr);
  }
}

}  // namespace

void addRacingPictures(std::vector<Picture>& out) {
  // The tiles join edge to edge, so they keep their drawn pixels (a palette dithers each apart).
  out.push_back(
      {"RacingView_BG1.png", kTileW, kTileH, [](cairo_t* cr) { drawTile(cr, Tile::Start); }, true});
  out.push_back({"RacingView_BG2.png", kTileW, kTileH,
                 [](cairo_t* cr) { drawTile(cr, Tile::Middle); }, true});
  out.push_back({"RacingView_BG3.png", kTileW, kTileH,
                 [](cairo_t* cr) { drawTile(cr, Tile::Finish); }, true});
  for (const RacingVehicleRow& row : kRacingVehicles) {
    const VehicleModel* m = &vehicleModel(row.isCar, row.number);
    const double w = row.width, h = row.height;
    const std::string name = std::string(row.isCar ? "RacingView_Car" : "RacingView_Bike") +
                             std::to_string(row.number) + ".png";
    out.push_back({name, int(w), int(h), [m, w, h](cairo_t* cr) {
                     if (m->isCar)
                       carTop(cr, *m, w, h);
                     else
                       bikeTop(cr, *m, w, h);
                   }});
  }
  out.push_back({"RacingView_Object3.png", 84, 104, [](cairo_t* cr) { fuelCan(cr, 84, 104); }});
  out.push_back({"RacingView_Object2.png", 150, 130, [](cairo_t* cr) { boulders(cr, 150, 130); }});
  out.push_back({"RacingView_Object1.png", 190, 90, [](cairo_t* cr) { barrier(cr, 190, 90); }});
  // The countdown's four pictures, in the order they show: 3, 2, 1, go.
  static const std::pair<const char*, Colour> kCountdown[] = {
      {"3", ink::red}, {"2", ink::orange}, {"1", ink::yellow}, {"GO!", ink::green}};
  for (int i = 0; i < 4; ++i) {
    const char* text = kCountdown[i].first;
    const Colour colour = kCountdown[i].second;
    out.push_back({"RacingView_Number" + std::to_string(i + 1) + ".png", 360, 260,
                   [text = std::string(text), colour](cairo_t* cr) {
                     bigText(cr, text, 360, 260, text.size() > 1 ? 130 : 200, colour);
                   }});
  }
  out.push_back(
      {"RacingView_Number_Finish.png", 720, 220, [](cairo_t* cr) { finishPicture(cr, 720, 220); }});
  out.push_back({"RacingView_Number_GameOver.png", 760, 200,
                 [](cairo_t* cr) { bigText(cr, "GAME OVER", 760, 200, 110, ink::red); }});
  out.push_back({"Done.png", 240, 120, [](cairo_t* cr) { restartButton(cr, 240, 120); }});
  out.push_back({"RacingView_FuelProbressBack.png", kGaugeW, kGaugeH, gaugeBack});
  out.push_back({"RacingView_FuelProbress.png", kFillW, kFillH, gaugeFill});
}

}  // namespace artgen
