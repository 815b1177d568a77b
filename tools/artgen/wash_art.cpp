/*
 * Draws the pictures of a vehicle-washing scene with cairo and works out the tables of points that
 * go with them. addWashPictures queues drawing callbacks: the shared background, props and tools
 * first, then four pictures for every row of kWheelGrassRows. The clean, dirt and water layers of
 * a vehicle share one WashPlacement and one size, so they line up when laid on the same centre.
 * proposeWashRows works the other way round: it takes the rows of car 1 and motorbike 1 as the
 * pattern, fits the other models into the scene and prints both tables as C++ source. Design
 * points have y up and canvases y down, so the flip between them matters throughout.
 */
#include "tools/artgen/wash_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artgen/backgrounds.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"

namespace artgen {

namespace {

// The mask made by washBodyMask and read by spreadOverBody uses kDesignW as its row length, so
// both must keep using the same constants.
constexpr int kDesignW = 1300, kDesignH = 768;
// The wash floor: the designed vehicles' tyres stand on it (car 1's and motorbike 1's do too,
// within a few points).
constexpr double kFloorY = 125;
// The designed vehicles' middle, across.
constexpr double kVehicleMiddleX = 700;

constexpr Colour kMud{0.45, 0.3, 0.15};
constexpr Colour kDarkMud{0.32, 0.2, 0.1};
constexpr Colour kWater{0.55, 0.8, 1.0};
constexpr Colour kFoam{0.97, 0.99, 1.0};
constexpr Colour kGrass{0.36, 0.72, 0.2};

// A fixed-seed scatter, so every run draws the same mud and drops.
struct Scatter {
  // Every draw moves the state on, so adding or removing one shifts all the values drawn after it
  // from the same Scatter.
  uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    // Takes the upper 24 bits, since the low bits of such a generator repeat after short cycles.
    // Dividing by 2^24 gives a value from 0 up to but not including 1.
    return (state >> 8) / double(1u << 24);
  }
  // A draw of 0.5 in the range 14 to 46 gives 30; b itself is not reached, apart from rounding.
  double in(double a, double b) { return a + (b - a) * next(); }
};

Pt washPt(WashPoint p) { return {p.x, p.y}; }

// The model without its road wheels: the body that gets dirty and wet.
VehicleModel bodyOnly(const VehicleModel& m) {
  // Copying the whole model keeps its colours, kind and number. The shapes are then refilled in
  // their old order, because that is the back-to-front drawing order. A spare wheel counts as a
  // detail and so stays on the body.
  VehicleModel body = m;
  body.shapes.clear();
  for (const Shape& s : m.shapes)
    if (s.part != Part::Wheel) body.shapes.push_back(s);
  return body;
}

// Maps the model into a w by h canvas (y down) centred on kWashVehiclePos.
void placeVehicle(cairo_t* cr, int w, int h, const WashPlacement& at) {
  // The steps apply to a model point from the last to the first: move `from` to the origin, scale,
  // move to `to` in design points, flip y, then shift into the canvas. A point landing on
  // kWashVehiclePos ends at (w / 2, h / 2), which is what lets pictures be placed by their centre.
  cairo_translate(cr, w / 2.0 - kWashVehiclePos.x, h / 2.0 + kWashVehiclePos.y);
  cairo_scale(cr, 1, -1);
  cairo_translate(cr, at.to.x, at.to.y);
  cairo_scale(cr, at.scale, at.scale);
  cairo_translate(cr, -at.from.x, -at.from.y);
}

// The radius is in model units, so the caller still has to multiply it by the placement's scale. A
// model without wheels gives 0.
double largestWheel(const VehicleModel& m) {
  double r = 0;
  for (const Wheel& w : m.wheels()) r = std::max(r, w.radius);
  return r;
}

// --- The vehicle's own layers ------------------------------------------------------------------

void drawClean(cairo_t* cr, const VehicleModel& m, const WashPlacement& at, int w, int h) {
  placeVehicle(cr, w, h, at);
  drawVehicle(cr, m);
}

// Mud over the whole body, its outline included, with darker splashes in it.
void drawDirt(cairo_t* cr, const VehicleModel& m, const WashPlacement& at, int w, int h) {
  // The road wheels stay clear here because their mud is a separate picture, made by drawWheelMud.
  const VehicleModel body = bodyOnly(m);
  placeVehicle(cr, w, h, at);
  // The group starts out transparent, so the silhouette alone decides where there is anything to
  // draw on. Drawn straight onto the canvas, the splashes would be limited by whatever was already
  // there.
  cairo_push_group(cr);
  drawVehicle(cr, body, VehicleLook::Silhouette, withAlpha(kMud, 0.42));
  // ATOP leaves the alpha of the group as it is: splashes change the colour inside the silhouette
  // and add nothing outside it. The opacity of the finished mud therefore stays that of the
  // silhouette, whatever alpha a splash has.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  double x0, y0, x1, y1;
  body.bounds(x0, y0, x1, y1);
  // Cars and motorbikes get different seeds even with the same number: car 2 has 69 and motorbike
  // 2 has 65. That gives each vehicle its own pattern, the same on every run.
  Scatter s{uint32_t(m.number * 31 + (m.isCar ? 7 : 3))};
  // The centres are spread over the whole bounding box, so some splashes miss the body and vanish
  // through ATOP. One in three, beginning with the first, is dark.
  for (int i = 0; i < 70; ++i) {
    circlePath(cr, s.in(x0, x1), s.in(y0, y1), s.in(14, 46));
    setColour(cr, withAlpha(i % 3 ? kMud : kDarkMud, s.in(0.45, 0.8)));
    cairo_fill(cr);
  }
  // Small specks come after the large splashes so that they are not covered by them.
  for (int i = 0; i < 120; ++i) {
    circlePath(cr, s.in(x0, x1), s.in(y0, y1), s.in(3, 8));
    setColour(cr, withAlpha(kDarkMud, 0.8));
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // Popping ends the group, brings back the state saved by the push and makes the group the
  // source, so the paint lays the finished layer down in one pass. Push and pop must stay paired.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// A film of water with drops and runs over the whole vehicle.
void drawWater(cairo_t* cr, const VehicleModel& m, const WashPlacement& at, int w, int h) {
  placeVehicle(cr, w, h, at);
  cairo_push_group(cr);
  // Takes the full model, unlike drawDirt, so the wheels get wet as well.
  drawVehicle(cr, m, VehicleLook::Silhouette, withAlpha(kWater, 0.38));
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  Scatter s{uint32_t(m.number * 17 + (m.isCar ? 5 : 11))};
  for (int i = 0; i < 26; ++i) {
    // Runs start at least 40 above the bottom of the box and go down, which is minus y here. One
    // starting at y0 + 40 with a length of 110 ends 70 below the box, where ATOP hides it.
    const double x = s.in(x0, x1), y = s.in(y0 + 40, y1);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s.in(-6, 6), y - s.in(40, 110));
    setColour(cr, withAlpha(ink::white, 0.45));
    cairo_set_line_width(cr, s.in(4, 8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 90; ++i) {
    const double x = s.in(x0, x1), y = s.in(y0, y1), r = s.in(5, 13);
    // The squeeze to 0.8 of the width is undone before stroking. The path keeps its oval shape
    // across the restore, while the pen stays round, so the rim is equally thick all the way
    // round.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.8, 1);
    circlePath(cr, 0, 0, r);
    cairo_restore(cr);
    setColour(cr, withAlpha(tint(kWater, -0.2), 0.7));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(ink::white, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The glint sits up and to the left; y is up here, hence the plus. For r = 10 it lies 3 left
    // and 3.5 up with radius 2.8, which keeps it inside the drop.
    circlePath(cr, x - r * 0.3, y + r * 0.35, r * 0.28);
    setColour(cr, ink::white);
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// Mud caked round a tyre, one picture for both wheels (as big as the larger one).
void drawWheelMud(cairo_t* cr, double radius, int size, uint32_t seed) {
  // Nothing is flipped in this picture: it is a square canvas with y down and the tyre's centre in
  // its middle.
  const double c = size / 2.0;
  Scatter s{seed};
  cairo_new_path(cr);
  // The stroke reaches half its width to either side of the arc, so the ring covers 0.64 to 1.0 of
  // the radius. For a radius of 50 that is 32 to 50, leaving the hub free.
  cairo_arc(cr, c, c, radius * 0.82, 0, 2 * M_PI);
  setColour(cr, withAlpha(kMud, 0.8));
  cairo_set_line_width(cr, radius * 0.36);
  cairo_stroke(cr);
  for (int i = 0; i < 26; ++i) {
    // Thicker towards the bottom, where the mud splashes up.
    const double a = s.in(0.1, 0.9) * M_PI;
    // With y down, angles between 0.1 and 0.9 of pi have a positive sine and so lie below the
    // centre.
    const double d = radius * s.in(0.6, 1.0);
    circlePath(cr, c + std::cos(a) * d, c + std::sin(a) * d, radius * s.in(0.08, 0.2));
    setColour(cr, withAlpha(i % 2 ? kDarkMud : kMud, 0.85));
    cairo_fill(cr);
  }
  // These lumps go all the way round, so the upper half of the ring is not left smooth.
  for (int i = 0; i < 16; ++i) {
    const double a = s.in(0, 2 * M_PI);
    circlePath(cr, c + std::cos(a) * radius * 0.75, c + std::sin(a) * radius * 0.75,
               radius * s.in(0.04, 0.09));
    setColour(cr, withAlpha(kDarkMud, 0.9));
    cairo_fill(cr);
  }
}

// --- Pictures every vehicle shares ----------------------------------------------------------

// A tuft of grass standing on the picture's bottom edge.
void grassTuft(cairo_t* cr, double w, double h) {
  const double ow = 4;
  struct Blade {
    // The base and tip are fractions of the picture, while the width is in pixels and does not
    // grow with it.
    double base, tipX, tipY, width;
    Colour c;
  };
  const Blade blades[] = {
      {0.22, 0.02, 0.35, 16, tint(kGrass, -0.15)}, {0.38, 0.3, 0.06, 18, kGrass},
      {0.5, 0.58, 0.02, 18, tint(kGrass, 0.15)},   {0.62, 0.88, 0.18, 16, kGrass},
      {0.75, 0.98, 0.5, 14, tint(kGrass, -0.1)},   {0.45, 0.12, 0.2, 14, tint(kGrass, 0.25)},
  };
  for (const Blade& b : blades) {
    // The base is kept 6 above the bottom edge and the tip is pushed down by 4, leaving room for
    // the outline. In a 92 by 84 picture the first blade runs from about (20, 78) to (2, 33).
    const double bx = b.base * w, by = h - 6, tx = b.tipX * w, ty = b.tipY * h + 4;
    cairo_new_path(cr);
    cairo_move_to(cr, bx - b.width / 2, by);
    // The first curve climbs the left edge to the tip and the second comes back down the right
    // edge. The bend comes from control points that stay above the base at first and then swing
    // over to the tip.
    cairo_curve_to(cr, bx - b.width / 3, by - h * 0.4, tx, ty + h * 0.2, tx, ty);
    cairo_curve_to(cr, tx + 2, ty + h * 0.25, bx + b.width / 3, by - h * 0.35, bx + b.width / 2,
                   by);
    cairo_close_path(cr);
    fillOutlined(cr, b.c, ow);
  }
}

// A cluster of soap bubbles.
void foamSpot(cairo_t* cr, double w, double h) {
  struct Bubble {
    double x, y, r;
  };
  const Bubble bubbles[] = {{0.3, 0.62, 0.22}, {0.55, 0.55, 0.26}, {0.78, 0.64, 0.18},
                            {0.42, 0.32, 0.2}, {0.68, 0.3, 0.17},  {0.2, 0.4, 0.14},
                            {0.5, 0.8, 0.15},  {0.85, 0.42, 0.12}};
  for (const Bubble& b : bubbles) {
    // The radius is scaled by the height alone, so bubbles stay round in a picture that is wider
    // than high: 0.22 at height 104 gives about 23.
    const double r = b.r * h;
    circlePath(cr, b.x * w, b.y * h, r);
    setColour(cr, kFoam);
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(tint(kWater, -0.1), 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // y is down here, so the glint needs a minus to sit at the upper left, unlike the one in
    // drawWater.
    circlePath(cr, b.x * w - r * 0.35, b.y * h - r * 0.35, r * 0.22);
    setColour(cr, withAlpha(kWater, 0.7));
    cairo_fill(cr);
  }
}

// The wash bay: a tiled wall, a wet floor with a drain and puddles, and a few bubbles.
void washBay(cairo_t* cr) {
  const double W = kBackgroundWidth, H = kBackgroundHeight;
  // The wall ends 200 above the bottom of the design area. Vehicles designed to stand at kFloorY,
  // 125, thus have their tyres on the floor, 75 below the wall's foot.
  const double floorTop = kDesignTop + kDesignH - 200;
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, floorTop);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.55, 0.86, 0.9);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.8, 0.96, 0.97);
  cairo_set_source(cr, wall);
  cairo_rectangle(cr, 0, 0, W, floorTop);
  cairo_fill(cr);
  // cairo_set_source took its own reference, so this only gives up the one from the creation;
  // without it the pattern would leak.
  cairo_pattern_destroy(wall);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 3);
  // All tile joints go into one path that is stroked once. Stroking them one by one would make the
  // half-transparent white brighter at every crossing.
  for (double x = 0; x <= W; x += 70) cairo_move_to(cr, x, 0), cairo_line_to(cr, x, floorTop);
  for (double y = 0; y <= floorTop; y += 70) cairo_move_to(cr, 0, y), cairo_line_to(cr, W, y);
  cairo_stroke(cr);
  // The floor and its edge.
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, floorTop, 0, H);
  cairo_pattern_add_color_stop_rgb(floor, 0, 0.5, 0.56, 0.64);
  cairo_pattern_add_color_stop_rgb(floor, 1, 0.36, 0.41, 0.5);
  cairo_set_source(cr, floor);
  cairo_rectangle(cr, 0, floorTop, W, H - floorTop);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  // The strip is centred on floorTop and drawn after both surfaces, so it covers the seam between
  // them.
  cairo_rectangle(cr, 0, floorTop - 8, W, 16);
  setColour(cr, ink::outline);
  cairo_fill(cr);
  // Puddles and the drain in front of the vehicle.
  Scatter s{41};
  // The wall bubbles further down draw from the same Scatter, so changing the number of puddles
  // also moves the bubbles.
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    // Puddle centres lie between design heights 110 and 10, which is below the line the tyres
    // stand on.
    cairo_translate(cr, s.in(0, W), s.in(backgroundPixel(0, 110).y, backgroundPixel(0, 10).y));
    // Flattening the circle makes it look as if it lies on the floor: a radius of 100 becomes 22
    // in height.
    cairo_scale(cr, 1, 0.22);
    circlePath(cr, 0, 0, s.in(60, 140));
    cairo_restore(cr);
    setColour(cr, withAlpha(kWater, 0.35));
    cairo_fill(cr);
  }
  const Pt drain = backgroundPixel(650, 60);
  roundRectPath(cr, drain.x - 120, drain.y - 20, 240, 40, 12);
  fillOutlined(cr, ink::darkGrey, 5);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 5);
  // Makes nine bars, from -96 to 96 in steps of 24. The limit of 100 lies past the last bar, so
  // rounding cannot drop it.
  for (double x = drain.x - 96; x < drain.x + 100; x += 24)
    cairo_move_to(cr, x, drain.y - 12), cairo_line_to(cr, x, drain.y + 12);
  cairo_stroke(cr);
  // Soap bubbles on the wall.
  for (int i = 0; i < 18; ++i) {
    // Centres stay 60 above the floor's edge, and with a radius below 34 no bubble touches the
    // edge strip.
    const double x = s.in(0, W), y = s.in(30, floorTop - 60), r = s.in(12, 34);
    circlePath(cr, x, y, r);
    setColour(cr, withAlpha(ink::white, 0.25));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(ink::white, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// --- The tools --------------------------------------------------------------------------------

constexpr Colour kToolRed{0.9, 0.22, 0.26};
constexpr Colour kToolBlue{0.22, 0.52, 0.95};

// Scissors pointing left, open or closed, their pivot at the picture's centre.
void scissors(cairo_t* cr, double w, double h, bool open) {
  const double ow = 5, cx = w / 2, cy = h / 2;
  // Radians for each half, one turned either way, so the open blades stand 0.64 apart, about 37
  // degrees. The closed ones keep a small gap.
  const double spread = open ? 0.32 : 0.06;
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The turn is about the pivot, so the two ends of a half move in opposite directions: with
    // side = 1 the blade tip rises and the ring goes down. That is what makes the halves cross.
    cairo_rotate(cr, side * spread);
    // The blade to the left, the ring handle to the right.
    roundedPolygonPath(
        cr, {{-w * 0.47, side * 2.0}, {-6, side * -8.0}, {8, side * 6.0}, {-10, side * 12.0}}, 4);
    fillShaded(cr, ink::grey, ow);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.3, side * h * 0.16, h * 0.16, 0, 2 * M_PI);
    setColour(cr, ink::outline);
    // The outline is a wider stroke under the coloured one. At height 110 it is 23.2 wide against
    // 13.2, which leaves 5 showing on each side.
    cairo_set_line_width(cr, h * 0.12 + 2 * ow);
    cairo_stroke_preserve(cr);
    setColour(cr, kToolRed);
    cairo_set_line_width(cr, h * 0.12);
    cairo_stroke(cr);
    thickLine(cr, {{6, side * 4.0}, {w * 0.16, side * h * 0.12}}, h * 0.1, kToolRed, ow);
    cairo_restore(cr);
  }
  // The pivot comes last to cover the place where the halves cross.
  circlePath(cr, cx, cy, 6);
  fillOutlined(cr, ink::yellow, 4);
}

// A tyre scrubber: a blue block with a handle and white bristles below.
void scrubber(cairo_t* cr, double w, double h) {
  const double ow = 5;
  // The bristles are drawn before the block so that it hides their upper ends: they start at 0.62
  // of the height, and the block reaches down to 0.68.
  for (double x = w * 0.12; x <= w * 0.88; x += 10) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, h * 0.62);
    cairo_line_to(cr, x + 2, h - 8);
    setColour(cr, ink::outline);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, ink::cream);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  roundRectPath(cr, w * 0.06, h * 0.38, w * 0.88, h * 0.3, 14);
  fillShaded(cr, kToolBlue, ow);
  cairo_new_path(cr);
  // The handle's ends lie at 0.4 of the height, just inside the block that begins at 0.38, so no
  // gap shows between them.
  cairo_move_to(cr, w * 0.25, h * 0.4);
  cairo_curve_to(cr, w * 0.25, h * 0.02, w * 0.75, h * 0.02, w * 0.75, h * 0.4);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 22);
  cairo_stroke_preserve(cr);
  setColour(cr, ink::yellow);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
}

// Canvas points of a long tool (y down) from offsets from its centre (y up).
Pt longToolPoint(Pt fromCentre) {
  return {kLongToolWidth / 2.0 + fromCentre.x, kLongToolHeight / 2.0 - fromCentre.y};
}

// The hose or pole that trails from the grip out of the screen to the lower right.
void trailingHose(cairo_t* cr, Pt from, Colour c, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, from.x, from.y);
  // The curve ends right on the canvas edge, where the picture cuts off its round end, so the hose
  // seems to go on. The tools draw it first and lay their own shapes over its start.
  cairo_curve_to(cr, from.x + 260, from.y + 60, kLongToolWidth - 500, kLongToolHeight - 40,
                 kLongToolWidth, kLongToolHeight - 50);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, width + 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The foam gun: a nozzle at the spray point, the gun held at the grip, its hose trailing off.
void foamTool(cairo_t* cr) {
  const Pt grip = longToolPoint(kLongToolGrip), nozzle = longToolPoint(kLongToolNozzle);
  trailingHose(cr, {grip.x + 40, grip.y + 30}, ink::yellow, 26);
  // The gun tapers from 70 high near the grip to 36 at the nozzle.
  roundedPolygonPath(cr,
                     {{nozzle.x - 10, nozzle.y - 18},
                      {grip.x + 70, grip.y - 30},
                      {grip.x + 70, grip.y + 40},
                      {nozzle.x - 10, nozzle.y + 18}},
                     12);
  fillShaded(cr, ink::orange, 6);
  roundRectPath(cr, grip.x - 24, grip.y - 10, 48, 90, 14);
  fillShaded(cr, tint(ink::orange, -0.3), 6);
  circlePath(cr, nozzle.x, nozzle.y, 22);
  fillShaded(cr, ink::grey, 6);
  for (int i = 0; i < 4; ++i) {
    // The puffs shrink as they leave the nozzle: radii 12, 10, 8 and 6, each 10 further left, by
    // turns above and below the middle.
    circlePath(cr, nozzle.x - 14 - i * 10, nozzle.y + (i % 2 ? 10 : -8), 12 - i * 2);
    setColour(cr, kFoam);
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(kWater, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// The shower: a round head at the spray point facing down, its handle at the grip.
void showerTool(cairo_t* cr) {
  const Pt grip = longToolPoint(kLongToolGrip), nozzle = longToolPoint(kLongToolNozzle);
  trailingHose(cr, {grip.x + 60, grip.y - 10}, ink::grey, 22);
  thickLine(cr, {{nozzle.x + 20, nozzle.y - 24}, {grip.x + 70, grip.y - 10}}, 30, ink::white, 6);
  cairo_save(cr);
  cairo_translate(cr, nozzle.x, nozzle.y - 8);
  cairo_scale(cr, 1, 0.55);
  circlePath(cr, 0, 0, 52);
  // The current path survives the restore, so the head stays flattened while its outline is drawn
  // without the squeeze.
  cairo_restore(cr);
  fillShaded(cr, ink::grey, 6);
  for (int i = -3; i <= 3; ++i) {
    // The outer holes are raised to follow the curve of the head: the ones at either end sit 4.5
    // higher than the middle one.
    circlePath(cr, nozzle.x + i * 12, nozzle.y + 4 + std::abs(i) * -1.5, 3.5);
    setColour(cr, ink::outline);
    cairo_fill(cr);
  }
}

// A towel on a long pole; its cloth swings between the two frames.
void towelTool(cairo_t* cr, bool swung) {
  const Pt grip = longToolPoint(kLongToolGrip), nozzle = longToolPoint(kLongToolNozzle);
  trailingHose(cr, grip, Colour{0.72, 0.52, 0.3}, 20);
  // Only the cloth depends on the sway. Pole and grip are the same in both frames, so the tool
  // does not jump when they alternate.
  const double sway = swung ? 18 : 0;
  const double left = nozzle.x - 40, top = grip.y - 30, right = grip.x + 30, bottom = nozzle.y + 80;
  roundedPolygonPath(
      cr,
      {{left + sway, top}, {right, top}, {right - sway * 0.5, bottom}, {left - sway, bottom - 10}},
      16);
  fillShaded(cr, ink::pink, 6);
  for (int i = 1; i <= 3; ++i) {
    const double y = top + (bottom - top) * i / 4.0;
    cairo_new_path(cr);
    // The left end follows the slanted edge of the cloth and stays about 12 inside it: with a sway
    // of 18 the three stripes shift by 9, 0 and -9.
    cairo_move_to(cr, left + 12 - sway * (2.0 * i / 4 - 1), y);
    cairo_line_to(cr, right - 12, y);
    setColour(cr, withAlpha(ink::white, 0.85));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  circlePath(cr, grip.x, grip.y, 16);
  fillOutlined(cr, ink::darkGrey, 5);
}

// --- Designing the rows -------------------------------------------------------------------------

// Offsets of row points from their wheel, in wheel radii, as car 1 and motorbike 1 have them.
struct RoundWheel {
  // First index: the wheel, rear then front, as in VehicleModel::wheels(). Second: the three
  // points belonging to that wheel.
  Pt offsets[2][3];
};

// `points` must hold six entries, three for the rear wheel and then three for the front. The radii
// are in design points, already scaled, and must not be zero.
RoundWheel offsetsOf(const WheelGrassRow& wheels, const WashPoint* points, double radius0,
                     double radius1) {
  RoundWheel out{};
  for (int w = 0; w < 2; ++w)
    for (int k = 0; k < 3; ++k) {
      const WashPoint p = points[w * 3 + k], c = wheels.wheelPos[w];
      const double r = w == 0 ? radius0 : radius1;
      // Measuring in radii lets the pattern fit other wheels: a point 30 beside a wheel of radius
      // 60 becomes 0.5, and lands 20 beside a wheel of radius 40.
      out.offsets[w][k] = {(p.x - c.x) / r, (p.y - c.y) / r};
    }
  return out;
}

// 581.27 becomes 581.2: 2906.35 fifths are rounded to 2906.
double roundTo5th(double v) { return std::round(v * 5) / 5; }

bool within(Pt p, const WashBounds& b) {
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
}

Pt clampTo(Pt p, const WashBounds& b) {
  return {std::clamp(p.x, double(b.min.x), double(b.max.x)),
          std::clamp(p.y, double(b.min.y), double(b.max.y))};
}

// A float as a C++ literal: "622" or "581.2f".
std::string literal(double v) {
  char text[32];
  // %g drops trailing zeros, so a whole number comes out without a point. It then gets no suffix,
  // because "622f" is not valid C++.
  std::snprintf(text, sizeof text, "%g", roundTo5th(v));
  std::string s = text;
  return s.find('.') == std::string::npos ? s : s + "f";
}

std::string pointList(const std::vector<Pt>& pts) {
  // Two points give "{{1, 2}, {3.4f, 5}}", and an empty list gives "{}".
  std::string s = "{";
  for (size_t i = 0; i < pts.size(); ++i)
    s += (i ? ", {" : "{") + literal(pts[i].x) + ", " + literal(pts[i].y) + "}";
  return s + "}";
}

// A designed vehicle: standing on the floor, its middle at kVehicleMiddleX, shrunk a little at a
// time until its wheels and its top fit the bounds.
WashPlacement designedPlacement(const VehicleModel& m) {
  // The model must have two road wheels, as both are read without a check.
  const std::vector<Wheel> wheels = m.wheels();
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  // The midpoint of the wheels is the anchor, as in washPlacement. The target is then shifted so
  // that the middle of the bounding box lands on kVehicleMiddleX: with the anchor at 100 and the
  // box's middle at 120, the target x is 680 at scale 1.
  const Pt mid{(wheels[0].centre.x + wheels[1].centre.x) / 2,
               (wheels[0].centre.y + wheels[1].centre.y) / 2};
  const double lowest = std::min(wheels[0].centre.y - wheels[0].radius,
                                 wheels[1].centre.y - wheels[1].radius);
  // The target is worked out afresh for every scale, so the tyres stay on the floor while the
  // vehicle shrinks.
  for (double scale = 1;; scale *= 0.98) {
    WashPlacement at{
        mid,
        {kVehicleMiddleX + (mid.x - (x0 + x1) / 2) * scale, kFloorY + (mid.y - lowest) * scale},
        scale};
    const Pt top = at.apply({x0, y1}), right = at.apply({x1, y1});
    const bool fits = within(at.apply(wheels[0].centre), kWashWheelBounds) &&
                      within(at.apply(wheels[1].centre), kWashWheelBounds) &&
                      top.y <= kWashBodyFoamBounds.max.y + 20 &&
                      top.x >= kWashBodyFoamBounds.min.x - 30 &&
                      right.x <= kWashBodyFoamBounds.max.x + 30;
    // The limit makes the loop end: after 26 steps the scale is about 0.59, and that placement is
    // returned whether it fits or not.
    if (fits || scale < 0.6) return at;
  }
}

// Points of the body with room round them, spread as far from each other as they go.
std::vector<Pt> spreadOverBody(const std::vector<bool>& mask) {
  constexpr int kMargin = 22, kStep = 4;
  // Points outside the design area count as not body, which also keeps the mask index in range.
  auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kDesignW && y < kDesignH && mask[size_t(y) * kDesignW + x];
  };
  std::vector<Pt> candidates;
  for (int y = 0; y < kDesignH; y += kStep)
    for (int x = 0; x < kDesignW; x += kStep) {
      if (!inside(x, y) || !within({double(x), double(y)}, kWashBodyFoamBounds)) continue;
      // A point has room if 16 points on a circle of radius 22 round it are all on the body, so
      // spots stay clear of edges and wheel gaps.
      bool roomy = true;
      for (int a = 0; a < 16 && roomy; ++a)
        roomy = inside(x + int(std::lround(std::cos(a * M_PI / 8) * kMargin)),
                       y + int(std::lround(std::sin(a * M_PI / 8) * kMargin)));
      if (roomy) candidates.push_back({double(x), double(y)});
    }
  std::vector<Pt> chosen;
  if (candidates.empty()) return chosen;
  Pt centre{0, 0};
  for (const Pt& p : candidates)
    centre.x += p.x / candidates.size(), centre.y += p.y / candidates.size();
  // Holds the distance from each candidate to its nearest chosen point; the start value is larger
  // than any real distance, so the first choice replaces it.
  std::vector<double> nearest(candidates.size(), 1e18);
  auto distance = [](Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); };
  size_t next = 0;
  for (size_t i = 0; i < candidates.size(); ++i)
    if (distance(candidates[i], centre) < distance(candidates[next], centre)) next = i;
  // Each round takes the candidate farthest from everything chosen so far. With candidates at 0,
  // 40 and 100 and a start at 40, the next is 100 and then 0. If there are fewer candidates than
  // needed, all distances reach 0 and the first candidate is repeated, so the count still holds.
  while (chosen.size() < size_t(kWashBodyFoamCount)) {
    chosen.push_back(candidates[next]);
    for (size_t i = 0; i < candidates.size(); ++i)
      nearest[i] = std::min(nearest[i], distance(candidates[i], candidates[next]));
    next = size_t(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
  }
  return chosen;
}

}  // namespace

WashPlacement washPlacement(const VehicleModel& m, const WheelGrassRow& row) {
  // The scale is the ratio of the wheel distances: wheels 200 apart in the model and 150 in the
  // row give 0.75. A placement has no rotation, so both wheels meet their row points exactly only
  // if the two pairs have the same slope. The model's wheels must not share a centre.
  const std::vector<Wheel> wheels = m.wheels();
  const Pt a = wheels[0].centre, b = wheels[1].centre;
  const Pt p = washPt(row.wheelPos[0]), q = washPt(row.wheelPos[1]);
  return {{(a.x + b.x) / 2, (a.y + b.y) / 2},
          {(p.x + q.x) / 2, (p.y + q.y) / 2},
          std::hypot(q.x - p.x, q.y - p.y) / std::hypot(b.x - a.x, b.y - a.y)};
}

void washPictureSize(const VehicleModel& m, const WashPlacement& at, int& width, int& height) {
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  const Pt lo = at.apply({x0, y0}), hi = at.apply({x1, y1});
  // The picture's centre is fixed at kWashVehiclePos, so the side that reaches further sets the
  // size for both. Reaches of 200 and 260 give a half width of 264 and a width of 528. Doubling a
  // whole number keeps the size even and the centre on a pixel boundary.
  const double halfW = std::max(kWashVehiclePos.x - lo.x, hi.x - kWashVehiclePos.x) + 4;
  const double halfH = std::max(kWashVehiclePos.y - lo.y, hi.y - kWashVehiclePos.y) + 4;
  width = 2 * int(std::ceil(halfW));
  height = 2 * int(std::ceil(halfH));
}

std::vector<bool> washBodyMask(const VehicleModel& m, const WashPlacement& at) {
  // An alpha-only surface is enough, as just the coverage is read. It has one pixel per design
  // point.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kDesignW, kDesignH);
  cairo_t* cr = cairo_create(surface);
  // The design area, y up.
  cairo_translate(cr, 0, kDesignH);
  cairo_scale(cr, 1, -1);
  cairo_translate(cr, at.to.x, at.to.y);
  cairo_scale(cr, at.scale, at.scale);
  cairo_translate(cr, -at.from.x, -at.from.y);
  drawVehicle(cr, bodyOnly(m), VehicleLook::Silhouette, ink::outline);
  cairo_destroy(cr);
  // Pending drawing must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so the stride, not the width, leads from one row to the next.
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<bool> mask(size_t(kDesignW) * kDesignH);
  // The surface's top row goes into the mask's last row, so the mask is indexed with y up. A pixel
  // counts as body when slightly more than half covered.
  for (int y = 0; y < kDesignH; ++y)
    for (int x = 0; x < kDesignW; ++x)
      mask[size_t(kDesignH - 1 - y) * kDesignW + x] = data[y * stride + x] > 128;
  cairo_surface_destroy(surface);
  return mask;
}

void proposeWashRows(std::FILE* out) {
  const VehicleModel& car1 = vehicleModel(true, 1);
  const VehicleModel& bike1 = vehicleModel(false, 1);
  // Turns the points round the wheels of vehicle 1 into offsets in wheel radii. Row 1 must exist
  // for cars and motorbikes, because the lookups are dereferenced unchecked.
  auto patternOf = [](const VehicleModel& m, bool tyreFoam) {
    const WheelGrassRow& wheels = *wheelGrassRow(m.isCar, 1);
    const WashPlacement at = washPlacement(m, wheels);
    const std::vector<Wheel> w = m.wheels();
    const WashPoint* points = tyreFoam ? foamRow(m.isCar, 1)->tyreFoamPos : wheels.grassPos;
    return offsetsOf(wheels, points, w[0].radius * at.scale, w[1].radius * at.scale);
  };
  const RoundWheel carGrass = patternOf(car1, false), carFoam = patternOf(car1, true);
  const RoundWheel bikeGrass = patternOf(bike1, false), bikeFoam = patternOf(bike1, true);

  std::string wheelRows, foamRows;
  for (const VehicleModel& m : vehicleModels()) {
    // Only car 1 and motorbike 1 have a row to start from; the other models are placed by
    // designedPlacement.
    const WheelGrassRow* given = m.number == 1 ? wheelGrassRow(m.isCar, 1) : nullptr;
    const WashPlacement at = given ? washPlacement(m, *given) : designedPlacement(m);
    const std::vector<Wheel> wheels = m.wheels();
    std::vector<Pt> wheelPts, grassPts, tyrePts, bodyPts;
    for (int w = 0; w < 2; ++w) wheelPts.push_back(at.apply(wheels[w].centre));
    const RoundWheel& grass = m.isCar ? carGrass : bikeGrass;
    const RoundWheel& tyre = m.isCar ? carFoam : bikeFoam;
    for (int w = 0; w < 2; ++w)
      for (int k = 0; k < 3; ++k) {
        const double r = wheels[w].radius * at.scale;
        const Pt c = wheelPts[w];
        // Clamping can pull a point off the pattern, which is accepted so that it stays within the
        // bounds for its kind.
        grassPts.push_back(clampTo(
            {c.x + grass.offsets[w][k].x * r, c.y + grass.offsets[w][k].y * r}, kWashGrassBounds));
        tyrePts.push_back(clampTo({c.x + tyre.offsets[w][k].x * r, c.y + tyre.offsets[w][k].y * r},
                                  kWashTyreFoamBounds));
      }
    // The points of the given rows replace the computed ones, so clamping does not alter them;
    // printing still rounds them to fifths.
    if (given) {
      wheelPts = {washPt(given->wheelPos[0]), washPt(given->wheelPos[1])};
      grassPts.clear();
      for (const WashPoint& p : given->grassPos) grassPts.push_back(washPt(p));
      tyrePts.clear();
      for (const WashPoint& p : foamRow(m.isCar, 1)->tyreFoamPos) tyrePts.push_back(washPt(p));
    }
    // Motorbike 1 keeps its wheel, grass and tyre points, but its body points are computed like
    // those of the other models.
    if (m.isCar && m.number == 1) {
      for (const WashPoint& p : foamRow(true, 1)->foamPos) bodyPts.push_back(washPt(p));
    } else {
      bodyPts = spreadOverBody(washBodyMask(m, at));
    }
    const std::string head = std::string("  {") + (m.isCar ? "true" : "false") + ", " +
                             std::to_string(m.number) + ",\n   ";
    wheelRows += head + pointList(wheelPts) + ",\n   " + pointList(grassPts) + "},\n";
    foamRows += head + pointList(tyrePts) + ",\n   " + pointList(bodyPts) + "},\n";
  }
  std::fprintf(out, "inline constexpr WheelGrassRow kWheelGrassRows[] = {\n%s};\n\n",
               wheelRows.c_str());
  std::fprintf(out, "inline constexpr FoamRow kFoamRows[] = {\n%s};\n", foamRows.c_str());
}

void addWashPictures(std::vector<Picture>& out) {
  out.push_back({"C_bg.png", kBackgroundWidth, kBackgroundHeight, washBay});
  // The size is given twice, for the canvas and for the drawing, and the two must agree or the
  // tuft is cut off or does not fill its picture.
  out.push_back({"C_Grass1.png", 92, 84, [](cairo_t* cr) { grassTuft(cr, 92, 84); }});
  out.push_back({"C_Tyrebubble.png", 124, 104, [](cairo_t* cr) { foamSpot(cr, 124, 104); }});
  out.push_back({"C_PanelItem1.png", 150, 110, [](cairo_t* cr) { scissors(cr, 150, 110, true); }});
  out.push_back(
      {"C_PanelItem1_1.png", 150, 110, [](cairo_t* cr) { scissors(cr, 150, 110, false); }});
  out.push_back({"C_PanelItem2.png", 150, 120, [](cairo_t* cr) { scrubber(cr, 150, 120); }});
  out.push_back({"C_PanelItem3.png", kLongToolWidth, kLongToolHeight, foamTool});
  out.push_back({"C_PanelItem4.png", kLongToolWidth, kLongToolHeight, showerTool});
  out.push_back({"C_PanelItem5.png", kLongToolWidth, kLongToolHeight,
                 [](cairo_t* cr) { towelTool(cr, false); }});
  out.push_back({"C_PanelItem5_1.png", kLongToolWidth, kLongToolHeight,
                 [](cairo_t* cr) { towelTool(cr, true); }});
  for (const WheelGrassRow& row : kWheelGrassRows) {
    // The callbacks run later and keep this pointer, so the model must outlive the pictures. The
    // other values are captured by copy because they end with the loop pass.
    const VehicleModel* m = &vehicleModel(row.isCar, row.number);
    const WashPlacement at = washPlacement(*m, row);
    int w = 0, h = 0;
    washPictureSize(*m, at, w, h);
    const std::string kind = row.isCar ? "Car" : "Bike";
    const std::string n = std::to_string(row.number);
    out.push_back({"C_" + kind + n + ".png", w, h,
                   [m, at, w, h](cairo_t* cr) { drawClean(cr, *m, at, w, h); }});
    out.push_back({"C_" + kind + n + "_Dirt.png", w, h,
                   [m, at, w, h](cairo_t* cr) { drawDirt(cr, *m, at, w, h); }});
    out.push_back({"C_Water_" + kind + n + ".png", w, h,
                   [m, at, w, h](cairo_t* cr) { drawWater(cr, *m, at, w, h); }});
    const double radius = largestWheel(*m) * at.scale;
    // The margin of 14 leaves room for clumps beyond the tyre: with a radius of 60 they reach up
    // to 72, and half the picture is 74.
    const int mud = 2 * int(std::ceil(radius + 14));
    const uint32_t seed = uint32_t(row.number * 13 + (row.isCar ? 1 : 2));
    out.push_back({"C_" + kind + n + "_WheelDirt.png", mud, mud,
                   [radius, mud, seed](cairo_t* cr) { drawWheelMud(cr, radius, mud, seed); }});
  }
}

}  // namespace artgen
