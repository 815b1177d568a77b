#include "tools/artgen/fuel_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/backgrounds.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"

namespace artgen {

namespace {

// The scales a vehicle may take on the station: big enough to tap its cap, small enough to
// leave the pumps in sight. Cars are longer than motorbikes, so they stay nearer their model.
constexpr double kCarScaleMin = 0.85, kCarScaleMax = 1.2;
constexpr double kBikeScaleMin = 0.9, kBikeScaleMax = 1.25;
// The socket the cap sits in is drawn on the vehicle a little wider than the cap.
constexpr double kSocketRadius = 32;
constexpr double kCapRadius = 28;
constexpr double kNeckWidth = 22;

Pt fuelCapOf(const VehicleModel& m) {
  for (const Shape& s : m.shapes)
    if (s.part == Part::FuelCap) return s.pts[0];
  return m.wheels().front().centre;
}

Wheel frontWheel(const VehicleModel& m) { return m.wheels().back(); }

Pt stand(bool isCar) { return isCar ? kCarStand : kBikeStand; }

// Whether a model point lies on the body's paint: inside a body shape and in no window.
bool onPaint(const VehicleModel& m, Pt point) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  bool onBody = false, onWindow = false;
  for (const Shape& s : m.shapes) {
    if (s.kind != ShapeKind::Polygon || (s.part != Part::Body && s.part != Part::Window)) continue;
    roundedPolygonPath(cr, s.pts, s.size);
    const bool inside = cairo_in_fill(cr, point.x, point.y);
    (s.part == Part::Body ? onBody : onWindow) |= inside;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return onBody && !onWindow;
}

// Whether the whole cap socket round the cap point lies on the body's paint at this placement.
bool capOnPaint(const VehicleModel& m, const FuelPlacement& p, Pt cap) {
  for (Pt d : {Pt{0, 0}, Pt{kSocketRadius, 0}, Pt{-kSocketRadius, 0}, Pt{0, kSocketRadius},
               Pt{0, -kSocketRadius}}) {
    const Pt model{p.modelContact.x + (cap.x + d.x - p.contact.x) / p.scale,
                   p.modelContact.y + (cap.y + d.y - p.contact.y) / p.scale};
    if (!onPaint(m, model)) return false;
  }
  return true;
}

}  // namespace

FuelPlacement fuelPlacement(const FuelRow& row) {
  const VehicleModel& m = vehicleModel(row.isCar, row.number);
  const Wheel front = frontWheel(m);
  FuelPlacement p;
  p.modelContact = {front.centre.x, front.centre.y - front.radius};
  p.contact = {row.valve.x, row.valve.y - kValveAboveGround};
  // The scale that brings the model's cap to the cap point's height, if that is a believable
  // size with the cap point on the paint; else the nearest size that puts it there; else the
  // nearest believable size (a filler neck then joins the cap to the body).
  const Pt cap{row.cap.x, row.cap.y};
  const double capHeight = fuelCapOf(m).y - p.modelContact.y;
  const double wanted = (row.cap.y - p.contact.y) / capHeight;
  // No bigger than leaves the whole vehicle on a 4:3 screen and the pumps' heads above it.
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  const double inSight = std::min(
      (p.contact.x - kStationLeft) / (p.modelContact.x - x0),
      (kVehicleTop - kVehicleOutline - p.contact.y) / (y1 - p.modelContact.y));
  const double hi = std::min(row.isCar ? kCarScaleMax : kBikeScaleMax, inSight);
  const double lo = std::min(row.isCar ? kCarScaleMin : kBikeScaleMin, hi);
  double best = std::clamp(wanted, lo, hi);
  bool onPaintFound = false;
  for (double s = lo; s <= hi + 1e-9; s += 0.01) {
    p.scale = s;
    if (capOnPaint(m, p, cap) &&
        (!onPaintFound || std::fabs(s - wanted) < std::fabs(best - wanted))) {
      best = s;
      onPaintFound = true;
    }
  }
  p.scale = best;
  return p;
}

Pt hoseRestPoint(const FuelRow& row) {
  return {row.valve.x - kWheelAirWidth / 2.0 + 21, row.valve.y + 15};
}

namespace {

// --- The vehicles ----------------------------------------------------------------------------

// The vehicle's canvas: its bottom centre is the stand point, and it holds the whole drawing.
struct VehicleCanvas {
  int width = 0, height = 0;
  double left = 0, bottom = 0;  // layer points of its bottom-left corner
};

VehicleModel withoutFuelCap(const VehicleModel& m) {
  VehicleModel out = m;
  std::erase_if(out.shapes, [](const Shape& s) { return s.part == Part::FuelCap; });
  return out;
}

VehicleCanvas vehicleCanvas(const FuelRow& row, const FuelPlacement& p) {
  double x0, y0, x1, y1;
  vehicleModel(row.isCar, row.number).bounds(x0, y0, x1, y1);
  const Pt a = p.toLayer({x0, y0}), b = p.toLayer({x1, y1});
  const double minX = std::min(a.x, row.cap.x - kSocketRadius - 8);
  const double maxX = std::max(b.x, row.cap.x + kSocketRadius + 8);
  const double maxY = std::max(b.y, row.cap.y + kSocketRadius + 8);
  const Pt s = stand(row.isCar);
  VehicleCanvas c;
  c.width = 2 * int(std::ceil(std::max(s.x - minX, maxX - s.x))) + 8;
  c.height = int(std::ceil(maxY - s.y)) + 8;
  c.left = s.x - c.width / 2.0;
  c.bottom = s.y;
  return c;
}

// Makes layer points (y up) the drawing coordinates of the canvas.
void layerSpace(cairo_t* cr, const VehicleCanvas& c) {
  cairo_translate(cr, -c.left, c.bottom + c.height);
  cairo_scale(cr, 1, -1);
}

void modelSpace(cairo_t* cr, const FuelPlacement& p) {
  cairo_translate(cr, p.contact.x, p.contact.y);
  cairo_scale(cr, p.scale, p.scale);
  cairo_translate(cr, -p.modelContact.x, -p.modelContact.y);
}

// The vehicle's silhouette on its canvas, for finding where the body is.
struct Silhouette {
  cairo_surface_t* surface = nullptr;
  VehicleCanvas canvas;
  Silhouette(const VehicleModel& m, const FuelPlacement& p, const VehicleCanvas& c) : canvas(c) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_A8, c.width, c.height);
    cairo_t* cr = cairo_create(surface);
    layerSpace(cr, c);
    modelSpace(cr, p);
    drawVehicle(cr, m, VehicleLook::Silhouette, ink::outline);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  ~Silhouette() { cairo_surface_destroy(surface); }
  Silhouette(const Silhouette&) = delete;
  Silhouette& operator=(const Silhouette&) = delete;

  bool covers(Pt layer) const {
    const int x = int(layer.x - canvas.left), y = int(canvas.bottom + canvas.height - layer.y);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return false;
    return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x] >
           128;
  }
};

// Where a filler neck from the cap point meets the body: straight below it if the body is
// there, else the model's own cap.
Pt neckFoot(const Silhouette& body, const FuelRow& row, const FuelPlacement& p,
            const VehicleModel& m) {
  for (double y = row.cap.y - kSocketRadius; y > row.cap.y - 260; y -= 2)
    if (body.covers({row.cap.x, y - 6})) return {row.cap.x, y - 6};
  return p.toLayer(fuelCapOf(m));
}

// The valve stem on the front tyre, from the rim out to where the hose rests.
void valveStem(cairo_t* cr, Pt wheelCentre, double radius, Pt tip) {
  const double dx = tip.x - wheelCentre.x, dy = tip.y - wheelCentre.y, d = std::hypot(dx, dy);
  const Pt root{wheelCentre.x + dx / d * radius * 0.5, wheelCentre.y + dy / d * radius * 0.5};
  thickLine(cr, {root, tip}, 9, ink::grey, 3);
  circlePath(cr, tip.x, tip.y, 7);
  fillOutlined(cr, ink::darkGrey, 3);
}

void drawStationVehicle(cairo_t* cr, const FuelRow& row) {
  const VehicleModel& m = vehicleModel(row.isCar, row.number);
  const FuelPlacement p = fuelPlacement(row);
  const VehicleCanvas c = vehicleCanvas(row, p);
  const Silhouette body(m, p, c);
  const Pt cap{row.cap.x, row.cap.y};

  cairo_save(cr);
  layerSpace(cr, c);
  cairo_save(cr);
  modelSpace(cr, p);
  drawVehicle(cr, withoutFuelCap(m));
  cairo_restore(cr);

  if (!body.covers(cap)) thickLine(cr, {neckFoot(body, row, p, m), cap}, kNeckWidth, ink::grey, 5);
  // The socket the cap sits in: the cap pictures cover all but its rim.
  circlePath(cr, cap.x, cap.y, kSocketRadius);
  fillOutlined(cr, tint(m.trim, -0.35), 4);

  const Wheel front = frontWheel(m);
  valveStem(cr, p.toLayer(front.centre), front.radius * p.scale, hoseRestPoint(row));
  cairo_restore(cr);
}

// --- Caps and tyres ----------------------------------------------------------------------------

constexpr double kCapCentre = kCapSize / 2.0;

void carCapClosed(cairo_t* cr, const VehicleModel& m) {
  circlePath(cr, kCapCentre, kCapCentre, kCapRadius);
  fillShaded(cr, tint(m.body, 0.12), 4);
  // A drop on the flap says what is behind it.
  cairo_new_path(cr);
  cairo_move_to(cr, kCapCentre, kCapCentre - 14);
  cairo_curve_to(cr, kCapCentre + 12, kCapCentre + 2, kCapCentre + 8, kCapCentre + 12, kCapCentre,
                 kCapCentre + 12);
  cairo_curve_to(cr, kCapCentre - 8, kCapCentre + 12, kCapCentre - 12, kCapCentre + 2, kCapCentre,
                 kCapCentre - 14);
  fillOutlined(cr, m.trim, 3);
}

// The open filler: a dark hole in a metal ring, wide enough for the nozzle's tip, which rests
// 5 points left of and 15 below the cap point.
void openFiller(cairo_t* cr) {
  circlePath(cr, kCapCentre, kCapCentre, 25);
  fillShaded(cr, ink::grey, 4);
  circlePath(cr, kCapCentre, kCapCentre, 19);
  fillOutlined(cr, Colour{0.12, 0.11, 0.15}, 3);
}

void carCapOpen(cairo_t* cr, const VehicleModel& m) {
  openFiller(cr);
  // The flap swung open to the left.
  cairo_save(cr);
  cairo_translate(cr, 9, kCapCentre);
  cairo_scale(cr, 0.3, 1);
  circlePath(cr, 0, 0, kCapRadius);
  cairo_restore(cr);
  fillShaded(cr, tint(m.body, 0.12), 3);
}

void bikeCapClosed(cairo_t* cr) {
  circlePath(cr, kCapCentre, kCapCentre, kCapRadius - 2);
  fillShaded(cr, tint(ink::grey, 0.3), 4);
  circlePath(cr, kCapCentre, kCapCentre, 14);
  fillOutlined(cr, ink::grey, 3);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    circlePath(cr, kCapCentre + std::cos(a) * 21, kCapCentre + std::sin(a) * 21, 3);
    setColour(cr, ink::darkGrey);
    cairo_fill(cr);
  }
}

void bikeCapOpen(cairo_t* cr) {
  openFiller(cr);
  // The lid tipped up on its hinge.
  cairo_save(cr);
  cairo_translate(cr, kCapCentre, 8);
  cairo_scale(cr, 1, 0.26);
  circlePath(cr, 0, 0, kCapRadius - 4);
  cairo_restore(cr);
  fillShaded(cr, tint(ink::grey, 0.3), 3);
}

// How flat the tyre is, from the flattest (picture 1) to nearly full (picture 3): how high up the
// wheel the overlay reaches and its half-widths there, where the rubber bulges out and along the
// flattened stretch on the ground.
struct Sag {
  double height, top, bulge, flat;
};

// The bottom of the front tyre squashed flat: it covers the round tyre's lower part (the wheels
// the station draws are 74 to 118 points round, so at the overlay's top the round tyre is about
// as wide as the overlay) and bulges out past it towards a wide flat stretch on the ground. The
// overlay's centre is the valve point; the tyre touches the ground kValveAboveGround below it,
// and the valve stem is where the hose rests.
void flatTyre(cairo_t* cr, Sag sag) {
  const double cx = kWheelAirWidth / 2.0, ground = kWheelAirHeight / 2.0 + kValveAboveGround;
  const double top = ground - sag.height, waist = ground - sag.height * 0.3;
  // The sides and the ground, from the top left round to the top right.
  auto rubber = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - sag.top, top);
    cairo_curve_to(cr, cx - sag.top - 6, top + sag.height * 0.3, cx - sag.bulge, waist - 6,
                   cx - sag.bulge, waist);
    cairo_curve_to(cr, cx - sag.bulge, ground - 2, cx - sag.flat - 10, ground, cx - sag.flat,
                   ground);
    cairo_line_to(cr, cx + sag.flat, ground);
    cairo_curve_to(cr, cx + sag.flat + 10, ground, cx + sag.bulge, ground - 2, cx + sag.bulge,
                   waist);
    cairo_curve_to(cr, cx + sag.bulge, waist - 6, cx + sag.top + 6, top + sag.height * 0.3,
                   cx + sag.top, top);
  };
  // Its shadow on the ground.
  cairo_save(cr);
  cairo_translate(cr, cx, ground + 2);
  cairo_scale(cr, sag.bulge + 6, 9);
  circlePath(cr, 0, 0, 1);
  cairo_restore(cr);
  setColour(cr, withAlpha(ink::outline, 0.35));
  cairo_fill(cr);
  rubber();
  cairo_close_path(cr);
  setColour(cr, ink::tyre);
  cairo_fill(cr);
  // Outlined round the sides and the ground, not across the top where the round tyre goes on.
  rubber();
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, kVehicleOutline);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The tread's marks spread along the flattened stretch, and the folds of the bulging sides.
  setColour(cr, tint(ink::tyre, 0.25));
  cairo_set_line_width(cr, 6);
  for (double x = -sag.flat + 10; x <= sag.flat - 10 + 1e-9; x += (sag.flat - 10) / 2) {
    cairo_move_to(cr, cx + x, ground - 5);
    cairo_line_to(cr, cx + x, ground - 12);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 4);
  for (double k : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + k * (sag.top - 4), top + 6);
    cairo_curve_to(cr, cx + k * (sag.bulge - 6), waist - 8, cx + k * (sag.bulge - 8), waist + 2,
                   cx + k * (sag.flat + 2), ground - 8);
    cairo_stroke(cr);
  }
  // The valve stem, where the hose's working end comes to rest.
  const Pt tip{21, kWheelAirHeight / 2.0 - 15};
  thickLine(cr, {{tip.x + 16, tip.y - 12}, tip}, 9, ink::grey, 3);
  circlePath(cr, tip.x, tip.y, 7);
  fillOutlined(cr, ink::darkGrey, 3);
}

// --- Pumps, nozzle and hose ---------------------------------------------------------------------

constexpr int kPetrolPumpWidth = 230, kPetrolPumpHeight = 420;
constexpr int kAirPumpWidth = 190, kAirPumpHeight = 360;

void plinth(cairo_t* cr, double x, double y, double w, double h) {
  roundRectPath(cr, x, y, w, h, 8);
  fillShaded(cr, ink::darkGrey, 5);
}

// A small nozzle resting in the pump's holster.
void holsteredNozzle(cairo_t* cr) {
  thickLine(cr, {{196, 96}, {214, 78}}, 10, ink::grey, 3);
  roundedPolygonPath(cr, {{178, 96}, {200, 92}, {206, 158}, {186, 160}}, 6);
  fillShaded(cr, ink::green, 4);
}

void petrolPump(cairo_t* cr, bool nozzleIn) {
  plinth(cr, 14, 386, 182, 30);
  roundRectPath(cr, 28, 44, 156, 346, 22);
  fillShaded(cr, ink::red, 6);
  roundRectPath(cr, 14, 8, 184, 58, 18);
  fillShaded(cr, ink::yellow, 6);
  outlinedText(cr, "FUEL", 106, 38, 34, ink::white, 5);
  roundRectPath(cr, 50, 90, 112, 64, 10);
  fillOutlined(cr, Colour{0.12, 0.18, 0.16}, 4);
  for (int i = 0; i < 3; ++i) {
    roundRectPath(cr, 62 + i * 32, 104, 24, 36, 5);
    setColour(cr, ink::lime);
    cairo_fill(cr);
  }
  // The holster beside the display and the hose that hangs to it: the pump's head (its sign, its
  // display and its nozzle) stands above the vehicle in front of it (under y 500, the picture's
  // top 197 points).
  roundRectPath(cr, 176, 84, 36, 96, 10);
  fillShaded(cr, ink::grey, 4);
  if (nozzleIn) {
    thickLine(cr, {{150, 330}, {224, 290}, {216, 190}, {196, 160}}, 16, ink::tyre, 4);
    holsteredNozzle(cr);
  } else {
    // The hose runs out of the picture to the nozzle in the player's hand.
    thickLine(cr, {{150, 330}, {206, 320}, {228, 296}}, 16, ink::tyre, 4);
  }
}

// Standing at (1160, 448), the pump's top stays 50 points below the design area's top, and its
// dial sits on its front, so the next button (200 below the top of the screen) never covers it.
void airPump(cairo_t* cr, bool hoseIn) {
  plinth(cr, 16, 330, 158, 26);
  roundRectPath(cr, 36, 112, 118, 222, 20);
  fillShaded(cr, ink::blue, 6);
  // The pressure dial.
  circlePath(cr, 95, 168, 44);
  fillShaded(cr, ink::white, 6);
  thickLine(cr, {{95, 168}, {118, 150}}, 7, ink::red, 2);
  circlePath(cr, 95, 168, 8);
  fillOutlined(cr, ink::darkGrey, 3);
  outlinedText(cr, "AIR", 110, 298, 28, ink::white, 5);
  // The hook on the side facing the car.
  thickLine(cr, {{36, 210}, {20, 210}, {20, 196}}, 8, ink::grey, 3);
  if (hoseIn) {
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 34 + i * 5, 250, 34 - i * 3, 0, 2 * M_PI);
    }
    setColour(cr, ink::outline);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    setColour(cr, ink::tyre);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    thickLine(cr, {{14, 276}, {8, 300}}, 12, ink::grey, 3);
  } else {
    thickLine(cr, {{48, 300}, {20, 292}, {2, 270}}, 14, ink::tyre, 4);
  }
}

// The nozzle in the hand: the spout's tip is the picture's bottom-left corner (its anchor), the
// grip 200 right of and 100 above it (where the finger holds it), the hose trailing up-right.
void petrolNozzle(cairo_t* cr) {
  const double h = kNozzleHeight;
  thickLine(cr, {{7, h - 7}, {40, h - 34}, {84, h - 66}}, 16, ink::grey, 4);
  roundedPolygonPath(
      cr, {{64, h - 52}, {104, h - 96}, {228, h - 128}, {248, h - 98}, {128, h - 40}}, 16);
  fillShaded(cr, ink::green, 5);
  thickLine(cr, {{120, h - 44}, {150, h - 20}, {204, h - 44}}, 8, ink::darkGrey, 3);
  thickLine(cr, {{236, h - 118}, {272, h - 150}, {294, h - 180}}, 22, ink::tyre, 5);
}

// The hose in the hand: the chuck's tip at the anchor (1 % across, 14 % up), the finger 200 to
// the right of it on the hose.
void airHose(cairo_t* cr) {
  const double ax = 0.01 * kHoseWidth, ay = kHoseHeight * (1 - 0.14);
  thickLine(cr, {{120, ay}, {210, ay - 4}, {268, ay - 34}, {316, 10}}, 18, ink::tyre, 5);
  thickLine(cr, {{ax + 4, ay}, {ax + 40, ay - 3}, {120, ay}}, 14, ink::tyre, 4);
  roundedPolygonPath(
      cr, {{ax + 6, ay - 10}, {ax + 44, ay - 14}, {ax + 44, ay + 10}, {ax + 6, ay + 10}}, 5);
  fillShaded(cr, ink::grey, 4);
  circlePath(cr, ax + 4, ay, 6);
  fillOutlined(cr, ink::darkGrey, 3);
}

// --- The station -------------------------------------------------------------------------------

// A design point's pixel in a full-screen background.
Pt bg(double x, double y) { return {kDesignLeft + x, kDesignTop + 768 - y}; }

void station(cairo_t* cr) {
  const double W = kBackgroundWidth, H = kBackgroundHeight;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, bg(0, 300).y);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.4, 0.75, 1.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.8, 0.93, 1.0);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // The shop at the back of the forecourt.
  roundRectPath(cr, bg(-200, 560).x, bg(0, 560).y, 1700, bg(0, 280).y - bg(0, 560).y, 20);
  fillShaded(cr, ink::cream, 6);
  for (int i = 0; i < 7; ++i) {
    roundRectPath(cr, bg(-120 + i * 230, 0).x, bg(0, 500).y, 150, 120, 16);
    fillOutlined(cr, tint(ink::glass, 0.2), 5);
  }
  // The forecourt.
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, bg(0, 290).y, 0, H);
  cairo_pattern_add_color_stop_rgb(ground, 0, 0.72, 0.73, 0.76);
  cairo_pattern_add_color_stop_rgb(ground, 1, 0.56, 0.57, 0.6);
  cairo_rectangle(cr, 0, bg(0, 290).y, W, H - bg(0, 290).y);
  cairo_set_source(cr, ground);
  cairo_fill(cr);
  cairo_pattern_destroy(ground);
  setColour(cr, ink::yellow);
  for (int i = 0; i < 12; ++i) {
    cairo_rectangle(cr, i * 170.0, bg(0, 14).y, 100, 12);
    cairo_fill(cr);
  }
  // The islands the pumps stand on.
  for (auto [x0, x1] : {std::pair{360.0, 610.0}, std::pair{780.0, 1300.0}}) {
    roundRectPath(cr, bg(x0, 0).x, bg(0, 292).y, x1 - x0, 40, 10);
    fillShaded(cr, tint(ink::grey, 0.35), 5);
  }
  // The canopy over the pumps, on its posts.
  for (double x : {300.0, 1060.0}) {
    roundRectPath(cr, bg(x, 0).x - 22, bg(0, 660).y, 44, bg(0, 286).y - bg(0, 660).y, 10);
    fillShaded(cr, ink::white, 5);
  }
  roundRectPath(cr, -20, bg(0, 740).y, W + 40, 96, 20);
  fillShaded(cr, ink::red, 7);
  cairo_rectangle(cr, 0, bg(0, 676).y, W, 16);
  setColour(cr, ink::white);
  cairo_fill(cr);
}

std::string carName(int number, int kind) {
  return "PetrolView_Car_" + std::to_string(number) + "_" + std::to_string(kind) + ".png";
}

}  // namespace

void addFuelPictures(std::vector<Picture>& out) {
  out.push_back({"PetrolView_BG.png", kBackgroundWidth, kBackgroundHeight, station});
  out.push_back({"PetrolView_Petrol2.png", kPetrolPumpWidth, kPetrolPumpHeight,
                 [](cairo_t* cr) { petrolPump(cr, true); }});
  out.push_back({"PetrolView_Petrol1.png", kPetrolPumpWidth, kPetrolPumpHeight,
                 [](cairo_t* cr) { petrolPump(cr, false); }});
  out.push_back({"PetrolView_Airpump1.png", kAirPumpWidth, kAirPumpHeight,
                 [](cairo_t* cr) { airPump(cr, true); }});
  out.push_back({"PetrolView_Airpump2.png", kAirPumpWidth, kAirPumpHeight,
                 [](cairo_t* cr) { airPump(cr, false); }});
  out.push_back({"PetrolView_PetrolPipe1.png", kNozzleWidth, kNozzleHeight, petrolNozzle});
  out.push_back({"PetrolView_AirpumpPipe1.png", kHoseWidth, kHoseHeight, airHose});
  out.push_back(
      {"PetrolView_CarShadow.png", 1000, 60, [](cairo_t* cr) { groundShadow(cr, 1000, 60); }});
  out.push_back(
      {"PetrolView_BikeShadow.png", 800, 50, [](cairo_t* cr) { groundShadow(cr, 800, 50); }});
  out.push_back({"PetrolView_BikePetrolTank1.png", kCapSize, kCapSize, bikeCapClosed});
  out.push_back({"PetrolView_BikePetrolTank2.png", kCapSize, kCapSize, bikeCapOpen});
  static const Sag kSags[] = {{34, 72, 82, 62}, {26, 64, 74, 48}, {18, 56, 64, 34}};
  for (int i = 0; i < 3; ++i) {
    const Sag sag = kSags[i];
    for (const char* kind : {"Car", "Bike"})
      out.push_back({"PetrolView_WheelAir" + std::string(kind) + std::to_string(i + 1) + ".png",
                     kWheelAirWidth, kWheelAirHeight, [sag](cairo_t* cr) { flatTyre(cr, sag); }});
  }
  // The fuel gauge is the repair's charge gauge (repair_popup_art.cpp).

  for (const FuelRow& row : kFuelRows) {
    const FuelRow* r = &row;
    const VehicleCanvas c = vehicleCanvas(row, fuelPlacement(row));
    const std::string n = std::to_string(row.number);
    const std::string body = row.isCar ? carName(row.number, 1) : "PetrolView_Bike_" + n + "_1.png";
    out.push_back({body, c.width, c.height, [r](cairo_t* cr) { drawStationVehicle(cr, *r); }});
    if (!row.isCar) continue;
    const VehicleModel* m = &vehicleModel(true, row.number);
    out.push_back(
        {carName(row.number, 2), kCapSize, kCapSize, [m](cairo_t* cr) { carCapClosed(cr, *m); }});
    out.push_back(
        {carName(row.number, 3), kCapSize, kCapSize, [m](cairo_t* cr) { carCapOpen(cr, *m); }});
  }
}

}  // namespace artgen
