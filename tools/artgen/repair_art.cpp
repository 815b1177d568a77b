// The repair's main screen: the vehicle's part pictures, the damage, the tool panel with its
// seven tools and their backdrop, the dragged tools, the battery marker and the shadows.
//
// Part pictures are drawn from the vehicle models so that they fit together at the part table's
// points: each vehicle's model is mapped onto the repair screen by its two wheels (a uniform
// scale, and a slight vertical shear where the table's wheels stand at different heights), and
// every part picture is the model drawn under that mapping into a canvas centred on the part's
// point. The body picture is the whole vehicle with its lamp whole; the lamp part is a broken
// lamp over it, so when the lamp part turns transparent the vehicle shows repaired.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <cstdio>
#include <string>
#include <vector>

#include "activities/repair/repair_table.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"

namespace artgen {
namespace {

// --- Vehicle parts -------------------------------------------------------------------------------

// The model mapped onto the repair screen: x' = rear'.x + s (x - rear.x);
// y' = rear'.y + s (y - rear.y) + shear (x' - rear'.x).
struct RepairFit {
  double s = 1, shear = 0;
  Pt rear, rearOnScreen;

  Pt map(Pt p) const {
    const double x = rearOnScreen.x + s * (p.x - rear.x);
    return {x, rearOnScreen.y + s * (p.y - rear.y) + shear * (x - rearOnScreen.x)};
  }
};

RepairFit fitFor(const VehicleModel& m, const RepairPartRow& row) {
  const std::vector<Wheel> wheels = m.wheels();
  RepairFit fit;
  fit.rear = wheels.front().centre;
  fit.rearOnScreen = {row.partPos[0].x, row.partPos[0].y};
  const Pt front = wheels.back().centre;
  const Pt frontOnScreen{row.partPos[1].x, row.partPos[1].y};
  fit.s = (frontOnScreen.x - fit.rearOnScreen.x) / (front.x - fit.rear.x);
  fit.shear = (frontOnScreen.y - fit.rearOnScreen.y - fit.s * (front.y - fit.rear.y)) /
              (frontOnScreen.x - fit.rearOnScreen.x);
  return fit;
}

// Sets the canvas (w by h, y down, centred on `centre` of the repair screen) to draw the model.
void applyFit(cairo_t* cr, const RepairFit& f, Pt centre, int w, int h) {
  const double left = centre.x - w / 2.0, top = centre.y + h / 2.0;
  cairo_matrix_t mx;
  cairo_matrix_init(&mx, f.s, -f.shear * f.s, 0, -f.s, f.rearOnScreen.x - f.s * f.rear.x - left,
                    top - f.rearOnScreen.y + f.s * f.rear.y + f.shear * f.s * f.rear.x);
  cairo_transform(cr, &mx);
}

// A canvas centred on `centre` that holds the whole mapped vehicle.
void bodyCanvas(const VehicleModel& m, const RepairFit& f, Pt centre, int& w, int& h) {
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  double reachX = 0, reachY = 0;
  for (Pt corner : {Pt{x0, y0}, Pt{x0, y1}, Pt{x1, y0}, Pt{x1, y1}}) {
    const Pt p = f.map(corner);
    reachX = std::max(reachX, std::fabs(p.x - centre.x));
    reachY = std::max(reachY, std::fabs(p.y - centre.y));
  }
  w = int(2 * std::ceil(reachX)) + 4;
  h = int(2 * std::ceil(reachY)) + 4;
}

// A motorbike's oil puddle stands 100 points above its rear wheel's centre, on the top of the
// tyre. Where the body hides that point (a scooter's side panel over a small wheel), the repair
// draws the motorbike's wheels as big as the puddle needs and opens an arch with a mudguard over
// the rear one.
constexpr double kBikePuddleRaise = 100, kPuddleTyre = 108, kArchGap = 8;

bool hidesRearTyre(const VehicleModel& m, const RepairPartRow& row) {
  if (row.isCar) return false;
  const RepairFit fit = fitFor(m, row);
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  bool hidden = false;
  for (const Shape& s : m.shapes) {
    if (s.kind != ShapeKind::Polygon) continue;
    roundedPolygonPath(cr, s.pts, s.size);
    // Just below the puddle's middle, and where its lower edge meets the tyre's top.
    for (double raise : {kBikePuddleRaise - 10, kBikePuddleRaise - 20})
      hidden |= bool(cairo_in_fill(cr, fit.rear.x, fit.rear.y + raise / fit.s));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return hidden;
}

// The model as the repair draws it: the vehicle's own, or with its wheels grown for the puddle.
const VehicleModel& repairModel(const RepairPartRow& row) {
  static std::map<std::pair<bool, int>, VehicleModel> grown;
  const VehicleModel& m = vehicleModel(row.isCar, row.number);
  if (!hidesRearTyre(m, row)) return m;
  auto [at, made] = grown.try_emplace({row.isCar, row.number}, m);
  if (made) {
    const double radius = kPuddleTyre / fitFor(m, row).s;
    for (Shape& s : at->second.shapes)
      if (s.kind == ShapeKind::Wheel) s.size = std::max(s.size, radius);
  }
  return at->second;
}

// The arch over the rear wheel: the body cut away above the tyre, edged by a mudguard.
void rearArch(cairo_t* cr, const VehicleModel& m, Pt wheel, double tyre) {
  const double r = tyre + kArchGap;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, wheel.x, wheel.y, r, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, wheel.x, wheel.y, r + 4, M_PI * 1.05, M_PI * 1.95);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 12 + 2 * kVehicleOutline);
  cairo_stroke_preserve(cr);
  setColour(cr, tint(m.body, 0.15));
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
}

VehicleModel withShapes(const VehicleModel& m, const std::vector<Shape>& shapes) {
  VehicleModel copy = m;
  copy.shapes = shapes;
  return copy;
}

// Which lamp the lamp part is: a headlamp at the front (right), a tail lamp at the rear.
bool isTailLamp(const RepairPartRow& row) {
  return row.partPos[row.partCount - 1].x < row.partPos[2].x;
}

constexpr double kLampRadius = 24;
constexpr int kLampCanvas = 76;
constexpr int kWindowWidth = 130, kWindowHeight = 96;

Colour lampColour(const RepairPartRow& row) {
  return isTailLamp(row) ? Colour{0.95, 0.2, 0.18} : ink::lamp;
}

// The whole lamp, as the body picture shows it and the repaired vehicle keeps it.
void wholeLamp(cairo_t* cr, const RepairPartRow& row, double cx, double cy) {
  circlePath(cr, cx, cy, kLampRadius);
  fillShaded(cr, lampColour(row), 5);
  circlePath(cr, cx - 7, cy - 7, 7);
  setColour(cr, withAlpha(ink::white, 0.9));
  cairo_fill(cr);
}

// The broken lamp over it: dark cracked glass, a little larger so nothing whole shows through.
void brokenLamp(cairo_t* cr, const RepairPartRow& row) {
  const double c = kLampCanvas / 2.0;
  circlePath(cr, c, c, kLampRadius + 6);
  fillShaded(cr, tint(lampColour(row), -0.65), 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3);
  setColour(cr, withAlpha(ink::white, 0.8));
  const Pt cracks[][3] = {{{c - 4, c + 2}, {c - 14, c - 12}, {c - 22, c - 14}},
                          {{c - 4, c + 2}, {c + 10, c - 6}, {c + 22, c - 2}},
                          {{c - 4, c + 2}, {c + 2, c + 14}, {c - 2, c + 24}}};
  for (const auto& crack : cracks) {
    cairo_move_to(cr, crack[0].x, crack[0].y);
    cairo_line_to(cr, crack[1].x, crack[1].y);
    cairo_line_to(cr, crack[2].x, crack[2].y);
    cairo_stroke(cr);
  }
}

// The vehicle with its lamp where the table puts the lamp part. A headlamp there takes the
// model's own lamp's place, held to the vehicle by a bracket from where the model has it, so no
// second lamp shows and none floats beside the vehicle; a tail lamp is one more lamp.
void drawBody(cairo_t* cr, const VehicleModel& m, const RepairPartRow& row, int w, int h) {
  const RepairFit fit = fitFor(m, row);
  const Pt centre{row.partPos[2].x, row.partPos[2].y};
  const RepairPoint lamp = row.partPos[row.partCount - 1];
  const Pt lampAt{lamp.x - (centre.x - w / 2.0), (centre.y + h / 2.0) - lamp.y};
  std::vector<Shape> shapes;
  std::optional<Pt> modelLamp;
  for (const Shape& s : m.shapes) {
    if (s.part == Part::Lamp && !isTailLamp(row)) {
      modelLamp = s.pts[0];
      continue;
    }
    shapes.push_back(s);
  }
  cairo_save(cr);
  applyFit(cr, fit, centre, w, h);
  if (modelLamp) cairo_user_to_device(cr, &modelLamp->x, &modelLamp->y);
  drawVehicle(cr, withShapes(m, shapes));
  cairo_restore(cr);
  if (modelLamp) cairo_device_to_user(cr, &modelLamp->x, &modelLamp->y);
  if (modelLamp && std::hypot(modelLamp->x - lampAt.x, modelLamp->y - lampAt.y) > kLampRadius / 2)
    thickLine(cr, {*modelLamp, lampAt}, 12, ink::grey, kVehicleOutline * 0.8);
  wholeLamp(cr, row, lampAt.x, lampAt.y);
  if (hidesRearTyre(vehicleModel(row.isCar, row.number), row)) {
    const RepairPoint rear = row.partPos[0];
    rearArch(cr, m, {rear.x - (centre.x - w / 2.0), (centre.y + h / 2.0) - rear.y}, kPuddleTyre);
  }
}

// One road wheel alone, centred in its canvas.
void drawWheelPart(cairo_t* cr, const VehicleModel& m, const RepairPartRow& row, int wheel,
                   int size) {
  const RepairFit fit = fitFor(m, row);
  std::vector<Shape> only;
  int seen = 0;
  for (const Shape& s : m.shapes)
    if (s.part == Part::Wheel && s.kind == ShapeKind::Wheel && seen++ == wheel) only.push_back(s);
  const Pt centre = fit.map(only.front().pts[0]);
  cairo_save(cr);
  applyFit(cr, fit, centre, size, size);
  drawVehicle(cr, withShapes(m, only));
  cairo_restore(cr);
}

int wheelCanvas(const VehicleModel& m, const RepairPartRow& row, int wheel) {
  const RepairFit fit = fitFor(m, row);
  return int(2 * std::ceil(m.wheels()[size_t(wheel)].radius * fit.s + kVehicleOutline)) + 4;
}

// A window of the body picture around the part's point: it lies exactly over the body, lamp
// and all (a window cut from the bare model would show the model's own lamp over a moved one).
void drawWindowPart(cairo_t* cr, const VehicleModel& m, const RepairPartRow& row, int part) {
  int w = 0, h = 0;
  bodyCanvas(m, fitFor(m, row), {row.partPos[2].x, row.partPos[2].y}, w, h);
  const RepairPoint window = row.partPos[part], body = row.partPos[2];
  cairo_save(cr);
  cairo_translate(cr, (body.x - w / 2.0) - (window.x - kWindowWidth / 2.0),
                  (window.y + kWindowHeight / 2.0) - (body.y + h / 2.0));
  drawBody(cr, m, row, w, h);
  cairo_restore(cr);
}

std::string partName(bool isCar, int number, int part) {
  return std::string(isCar ? "R_Car" : "R_Bike") + std::to_string(number) + "_Vehicle" +
         std::to_string(part) + ".png";
}

void addPartPictures(std::vector<Picture>& out, const RepairPartRow& row) {
  const VehicleModel* m = &repairModel(row);
  const RepairPartRow* r = &row;
  const int lamp = row.partCount - 1;
  int lastNumber = 0;
  for (int i = 0; i < row.partCount; ++i) {
    const int number = row.partNumbers[i];
    if (number == lastNumber) continue;  // a motorbike's one wheel picture serves both wheels
    lastNumber = number;
    const std::string name = partName(row.isCar, row.number, number);
    if (i <= 1) {
      const int size = wheelCanvas(*m, row, i);
      out.push_back(
          {name, size, size, [m, r, i, size](cairo_t* cr) { drawWheelPart(cr, *m, *r, i, size); }});
    } else if (i == 2) {
      int w = 0, h = 0;
      bodyCanvas(*m, fitFor(*m, row), {row.partPos[2].x, row.partPos[2].y}, w, h);
      out.push_back({name, w, h, [m, r, w, h](cairo_t* cr) { drawBody(cr, *m, *r, w, h); }});
    } else if (i == lamp) {
      out.push_back({name, kLampCanvas, kLampCanvas, [r](cairo_t* cr) { brokenLamp(cr, *r); }});
    } else {
      out.push_back({name, kWindowWidth, kWindowHeight,
                     [m, r, i](cairo_t* cr) { drawWindowPart(cr, *m, *r, i); }});
    }
  }
}

// --- Damage --------------------------------------------------------------------------------------

// A small fixed sequence, so every blob has its own shape and the output never changes.
struct Wobble {
  unsigned state;
  double next() {
    state = state * 1103515245u + 12345u;
    return double((state >> 8) & 0xffff) / 65535.0;
  }
};

// A lumpy round blob around (cx, cy).
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed,
              int lumps = 11) {
  Wobble w{seed};
  std::vector<Pt> pts;
  for (int i = 0; i < lumps; ++i) {
    const double a = i * 2 * M_PI / lumps, k = 0.72 + 0.28 * w.next();
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  roundedPolygonPath(cr, pts, std::min(rx, ry) * 0.35);
}

// A splash of spray paint with a few drips.
void sprayStain(cairo_t* cr, int k, double w, double h) {
  static const Colour kPaint[] = {ink::pink, ink::lime, ink::purple};
  const Colour c = kPaint[(k - 1) % 3];
  blobPath(cr, w / 2, h * 0.42, w * 0.4, h * 0.32, 17u * k);
  fillOutlined(cr, c, 3);
  Wobble wob{31u * k};
  for (int d = 0; d < 3; ++d) {
    const double x = w * (0.3 + 0.2 * d), len = h * (0.2 + 0.2 * wob.next());
    thickLine(cr, {{x, h * 0.55}, {x, h * 0.55 + len}}, 8, c, 3);
  }
  for (int s = 0; s < 5; ++s) {
    circlePath(cr, w * (0.1 + 0.8 * wob.next()), h * (0.1 + 0.15 * wob.next()), 3 + 3 * wob.next());
    setColour(cr, c);
    cairo_fill(cr);
  }
}

// Scratches: bright jagged lines cut into the paint, with dark edges.
void scratchMarks(cairo_t* cr, int k, double w, double h) {
  Wobble wob{53u * k};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int line = 0; line < 4; ++line) {
    std::vector<Pt> pts;
    const double y = h * (0.2 + 0.2 * line) + 6 * wob.next();
    for (int i = 0; i <= 5; ++i)
      pts.push_back({w * (0.08 + 0.17 * i), y + (i % 2 ? -8 : 8) * wob.next() - i * 3});
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      for (size_t i = 0; i < pts.size(); ++i)
        (i ? cairo_line_to : cairo_move_to)(cr, pts[i].x, pts[i].y);
      cairo_set_line_width(cr, pass ? 2.5 : 6);
      setColour(cr, pass ? Colour{0.95, 0.95, 0.98} : withAlpha(ink::outline, 0.75));
      cairo_stroke(cr);
    }
  }
}

// Rust and grime: brown patches with orange flecks.
void metalDirtPatch(cairo_t* cr, int k, double w, double h) {
  blobPath(cr, w / 2, h / 2, w * 0.45, h * 0.42, 71u * k, 13);
  fillOutlined(cr, Colour{0.55, 0.3, 0.14}, 3);
  Wobble wob{97u * k};
  for (int s = 0; s < 9; ++s) {
    blobPath(cr, w * (0.25 + 0.5 * wob.next()), h * (0.25 + 0.5 * wob.next()), 5 + 7 * wob.next(),
             4 + 6 * wob.next(), 5u * s + k, 7);
    setColour(cr, s % 2 ? Colour{0.85, 0.45, 0.15} : Colour{0.35, 0.18, 0.09});
    cairo_fill(cr);
  }
}

// Welding marks: a scorched spot with a bluish heat ring and a rough bead across it.
void welderMark(cairo_t* cr, int k, double w, double h) {
  cairo_pattern_t* burn = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(burn, 0, 0.1, 0.08, 0.08, 0.95);
  cairo_pattern_add_color_stop_rgba(burn, 0.55, 0.25, 0.2, 0.35, 0.85);
  cairo_pattern_add_color_stop_rgba(burn, 0.8, 0.35, 0.45, 0.75, 0.5);
  cairo_pattern_add_color_stop_rgba(burn, 1, 0.35, 0.45, 0.75, 0);
  blobPath(cr, w / 2, h / 2, w * 0.48, h * 0.46, 13u * k, 12);
  cairo_set_source(cr, burn);
  cairo_fill(cr);
  cairo_pattern_destroy(burn);
  for (int i = 0; i < 6; ++i) {
    circlePath(cr, w * (0.2 + 0.12 * i), h * (0.5 + (i % 2 ? 0.05 : -0.05)), 6);
    fillOutlined(cr, ink::grey, 2);
  }
}

void oilPuddle(cairo_t* cr, double w, double h) {
  blobPath(cr, w / 2, h / 2, w * 0.46, h * 0.42, 211u, 14);
  fillOutlined(cr, Colour{0.1, 0.09, 0.12}, 3);
  blobPath(cr, w * 0.38, h * 0.4, w * 0.12, h * 0.08, 7u, 8);
  setColour(cr, withAlpha(Colour{0.55, 0.45, 0.75}, 0.6));
  cairo_fill(cr);
  circlePath(cr, w * 0.62, h * 0.35, 5);
  setColour(cr, withAlpha(ink::white, 0.7));
  cairo_fill(cr);
}

// --- Tools ---------------------------------------------------------------------------------------
// Each tool is drawn in a 100 by 100 box (y down); the panel and the dragged pictures scale it.

void towel(cairo_t* cr) {
  roundedPolygonPath(cr, {{12, 30}, {88, 18}, {92, 74}, {16, 86}}, 12);
  fillShaded(cr, ink::sky, 4);
  cairo_set_line_width(cr, 5);
  setColour(cr, ink::white);
  for (double y : {40.0, 60.0}) {
    cairo_move_to(cr, 18, y + 6);
    cairo_line_to(cr, 86, y - 6);
    cairo_stroke(cr);
  }
}

void screwdriver(cairo_t* cr) {
  thickLine(cr, {{50, 52}, {84, 16}}, 8, ink::grey, 3);
  roundedPolygonPath(cr, {{14, 70}, {40, 44}, {58, 62}, {32, 88}}, 10);
  fillShaded(cr, ink::yellow, 4);
}

void polishBrush(cairo_t* cr, bool bristlesMoved) {
  roundRectPath(cr, 14, 20, 72, 30, 12);
  fillShaded(cr, ink::orange, 4);
  const double shift = bristlesMoved ? 5 : 0;
  for (int i = 0; i < 7; ++i) {
    const double x = 20 + i * 10;
    thickLine(cr, {{x, 52}, {x + shift, 84}}, 4, ink::cream, 2);
  }
}

void sprayCan(cairo_t* cr) {
  roundRectPath(cr, 30, 28, 44, 64, 12);
  fillShaded(cr, ink::teal, 4);
  roundRectPath(cr, 38, 14, 28, 16, 5);
  fillOutlined(cr, ink::grey, 3);
  roundRectPath(cr, 22, 12, 22, 10, 4);
  fillOutlined(cr, ink::darkGrey, 3);
  roundRectPath(cr, 36, 50, 32, 16, 6);
  fillOutlined(cr, ink::white, 2);
}

// The welding torch: a handle, a neck and a glowing tip (top left).
void torch(cairo_t* cr) {
  thickLine(cr, {{58, 60}, {30, 30}, {16, 22}}, 10, ink::grey, 3);
  roundedPolygonPath(cr, {{52, 58}, {66, 46}, {92, 76}, {78, 88}}, 10);
  fillShaded(cr, ink::red, 4);
  circlePath(cr, 14, 20, 7);
  fillOutlined(cr, ink::yellow, 3);
}

void wireBrush(cairo_t* cr) {
  roundedPolygonPath(cr, {{10, 66}, {56, 20}, {70, 34}, {24, 80}}, 10);
  fillShaded(cr, Colour{0.55, 0.36, 0.2}, 4);
  for (int i = 0; i < 6; ++i) {
    const double t = i / 5.0;
    const Pt a{58 - 36 * t, 36 + 36 * t};
    thickLine(cr, {a, {a.x + 14, a.y + 14}}, 3, ink::grey, 1.5);
  }
}

void spanner(cairo_t* cr) {
  thickLine(cr, {{26, 76}, {66, 36}}, 16, ink::grey, 4);
  circlePath(cr, 72, 28, 18);
  fillShaded(cr, ink::grey, 4);
  circlePath(cr, 80, 20, 8);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  circlePath(cr, 24, 78, 10);
  fillShaded(cr, ink::grey, 4);
}

void drawTool(cairo_t* cr, int n, bool moved = false) {
  switch (n) {
    case 1: towel(cr); break;
    case 2: screwdriver(cr); break;
    case 3: polishBrush(cr, moved); break;
    case 4: sprayCan(cr); break;
    case 5: torch(cr); break;
    case 6: wireBrush(cr); break;
    default: spanner(cr); break;
  }
}

// The tool's 100-point box drawn into (x, y) of width `size`.
void toolAt(cairo_t* cr, int n, double x, double y, double size, bool moved = false) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 100, size / 100);
  drawTool(cr, n, moved);
  cairo_restore(cr);
}

// The tool panel stands by its left edge at x 30, centred on y 304, and its tools rest at
// x 114.4, from y 500 down, 130 apart. On a 16:9 screen the settings button stands at
// (37.3, 568) of the repair layer, so the panel is a narrow rack with round ends whose top stays
// below the button, and the tools' round backdrops keep clear of it.
constexpr int kToolIcon = 78;
constexpr int kIconBackdrop = 90;
constexpr double kToolsX = 114.4, kPanelLeft = 30, kPanelMiddleY = 304;
constexpr double kRackWidth = 112, kRackTop = 546;
constexpr int kPanelWidth = 150, kPanelHeight = int(2 * (kRackTop - kPanelMiddleY));
constexpr int kUseTool = 130;
// Tool 5's picture: drawn centred 400 right of and 270 below the finger, it holds the torch's
// tip at its contact patch, 70 left of and 50 above the finger, which in the picture's own
// space (y up) is (W/2 - 470, H/2 + 320), next to the sparks at (0, 720).
constexpr int kTorchWidth = 960, kTorchHeight = 780;

void useTorch(cairo_t* cr) {
  const double tipX = kTorchWidth / 2.0 - 470, tipY = kTorchHeight - (kTorchHeight / 2.0 + 320);
  // The torch's 100-point box, drawn `size` wide with its tip (14, 20) on the contact patch.
  const double size = 220, k = size / 100, left = tipX - 14 * k, top = tipY - 20 * k;
  // The gas hose trails from the handle's end down to its bottle at the picture's far corner.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, left + 85 * k, top + 82 * k);
  cairo_curve_to(cr, 300, 520, 600, 320, kTorchWidth - 130, kTorchHeight - 200);
  cairo_set_line_width(cr, 22);
  setColour(cr, ink::outline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 12);
  setColour(cr, ink::darkGrey);
  cairo_stroke(cr);
  roundRectPath(cr, kTorchWidth - 190, kTorchHeight - 260, 120, 240, 40);
  fillShaded(cr, ink::green, 6);
  toolAt(cr, 5, left, top, size);
}

// The rack, centred under the tools, with a groove down its middle that links their seats.
void panel(cairo_t* cr) {
  const double ow = 7, left = kToolsX - kPanelLeft - kRackWidth / 2;
  roundRectPath(cr, left + ow / 2, ow / 2, kRackWidth - ow, kPanelHeight - ow,
                (kRackWidth - ow) / 2);
  fillShaded(cr, ink::blue, ow);
  roundRectPath(cr, left + 16, 16, kRackWidth - 32, kPanelHeight - 32, (kRackWidth - 32) / 2);
  setColour(cr, tint(ink::blue, 0.55));
  cairo_fill(cr);
}

// A round seat, so its edge keeps the same distance from the settings button all the way round.
void iconBackdrop(cairo_t* cr) {
  circlePath(cr, kIconBackdrop / 2.0, kIconBackdrop / 2.0, kIconBackdrop / 2.0 - 3);
  fillShaded(cr, ink::white, 4);
}

// The marker on the car that leads into the engine bay: a battery on a glowing disc.
void batteryMarker(cairo_t* cr, double w, double h) {
  circlePath(cr, w / 2, h / 2, w / 2 - 4);
  fillShaded(cr, withAlpha(ink::yellow, 0.9), 4);
  roundRectPath(cr, w * 0.22, h * 0.34, w * 0.56, h * 0.42, 6);
  fillShaded(cr, ink::darkGrey, 3);
  for (double x : {0.32, 0.62}) {
    roundRectPath(cr, w * x, h * 0.26, w * 0.1, h * 0.09, 2);
    fillOutlined(cr, ink::grey, 2);
  }
  setBoldFont(cr, h * 0.22);
  outlinedText(cr, "+  -", w / 2, h * 0.56, h * 0.22, ink::white, 2);
}

std::string numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

}  // namespace

void addRepairPictures(std::vector<Picture>& out) {
  for (const RepairPartRow& row : kRepairPartRows) addPartPictures(out, row);

  out.push_back({"R_Car_Sedow.png", 900, 90, [](cairo_t* cr) { groundShadow(cr, 900, 90); }});
  out.push_back({"R_Bike_Sedow.png", 820, 80, [](cairo_t* cr) { groundShadow(cr, 820, 80); }});
  out.push_back({"R_midLeft_Battery.png", 72, 72, [](cairo_t* cr) { batteryMarker(cr, 72, 72); }});
  out.push_back({"R_oilPuddle.png", 170, 110, [](cairo_t* cr) { oilPuddle(cr, 170, 110); }});
  for (int k = 1; k <= 3; ++k) {
    out.push_back({numbered("Colors_Spry%d.png", k), 110, 96,
                   [k](cairo_t* cr) { sprayStain(cr, k, 110, 96); }});
    out.push_back({numbered("R_MetalDirt%d.png", k), 100, 80,
                   [k](cairo_t* cr) { metalDirtPatch(cr, k, 100, 80); }});
    out.push_back({numbered("R_WelderDirt%d.png", k), 90, 80,
                   [k](cairo_t* cr) { welderMark(cr, k, 90, 80); }});
  }
  for (int k = 1; k <= 4; ++k)
    out.push_back({numbered("R_scratches%d.png", k), 110, 70,
                   [k](cairo_t* cr) { scratchMarks(cr, k, 110, 70); }});

  out.push_back({"R_Panel.png", kPanelWidth, kPanelHeight, panel});
  out.push_back({"R_Icon.png", kIconBackdrop, kIconBackdrop, iconBackdrop});
  for (int n = 1; n <= 7; ++n)
    out.push_back({numbered("R_Tools%d.png", n), kToolIcon, kToolIcon,
                   [n](cairo_t* cr) { toolAt(cr, n, 0, 0, kToolIcon); }});
  for (int n : {1, 2, 4, 6})
    out.push_back({numbered("R_UseTools%d.png", n), kUseTool, kUseTool,
                   [n](cairo_t* cr) { toolAt(cr, n, 0, 0, kUseTool); }});
  out.push_back(
      {"R_UseTools3.png", kUseTool, kUseTool, [](cairo_t* cr) { toolAt(cr, 3, 0, 0, kUseTool); }});
  out.push_back({"R_UseTools3_1.png", kUseTool, kUseTool,
                 [](cairo_t* cr) { toolAt(cr, 3, 0, 0, kUseTool, true); }});
  out.push_back({"R_UseTools5.png", kTorchWidth, kTorchHeight, useTorch});
}

}  // namespace artgen
