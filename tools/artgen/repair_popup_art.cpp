// The pictures of the repair's three close-ups: the battery with its cables and charge gauge,
// the engine bay of every car with its dust, screws, fillers, dish and five tools, and the lamp
// with its bulbs, wires and switches. Every picture is drawn around the fixed places of
// activities/repair/popup_table.h, so that the rules that find a cable's terminal, a can's
// filler or a wire's switch always see the picture agree.
#include <cmath>
#include <string>

#include "activities/repair/popup_table.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_model.h"

namespace artgen {
namespace {

constexpr double kOutline = 6;

// A picture placed centred on a popup point: maps popup points and offsets into its y-down canvas.
struct Placed {
  PopupPoint centre;
  int width, height;
  // A popup point in the canvas.
  Pt at(PopupPoint p) const {
    return {p.x - centre.x + width / 2.0, height / 2.0 - (p.y - centre.y)};
  }
  // An offset from the picture's centre (y up) in the canvas.
  Pt offset(double dx, double dy) const { return {width / 2.0 + dx, height / 2.0 - dy}; }
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }

// A thick cable or wire along a cubic curve, outlined.
void thickCurve(cairo_t* cr, Pt a, Pt c1, Pt c2, Pt b, double width, Colour c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    setColour(cr, pass == 0 ? ink::outline : c);
    cairo_set_line_width(cr, pass == 0 ? width + 2 * kOutline : width);
    cairo_stroke(cr);
  }
  // A highlight along the top of the cable.
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y - width * 0.22);
  cairo_curve_to(cr, c1.x, c1.y - width * 0.22, c2.x, c2.y - width * 0.22, b.x, b.y - width * 0.22);
  setColour(cr, withAlpha(ink::white, 0.3));
  cairo_set_line_width(cr, width * 0.2);
  cairo_stroke(cr);
}

// Where a close-up's board stands in the popup's space: round its pieces, not round the screen's
// middle (the pieces stand left of it), and above the bottom of the screen once the popup shows
// 100 (the bonnet 140) points lower.
struct Frame {
  double left, bottom, right, top;
};

// A rounded board with a lighter inset filling `frame`, the backdrop of a close-up drawn in the
// canvas of `canvas`.
void board(cairo_t* cr, const Placed& canvas, Frame frame, Colour rim, Colour inside) {
  const Pt topLeft = canvas.at({float(frame.left), float(frame.top)});
  const double w = frame.right - frame.left, h = frame.top - frame.bottom;
  roundRectPath(cr, topLeft.x, topLeft.y, w, h, 46);
  fillShaded(cr, rim, kOutline);
  roundRectPath(cr, topLeft.x + 28, topLeft.y + 28, w - 56, h - 56, 30);
  fillOutlined(cr, inside, 4);
}

void veil(cairo_t* cr, double alpha) {
  cairo_set_source_rgba(cr, 0.04, 0.03, 0.08, alpha);
  cairo_paint(cr);
}

// --- Battery ------------------------------------------------------------------------------------

constexpr Placed kBatteryBoard{kPopupCentre, 1120, 680};
// Round the battery, the resting clamps on its left, the gauge on its right and the connected
// cables above it.
constexpr Frame kBatteryFrame{110, 150, 1200, 720};
constexpr Placed kBattery{kBatteryBodyPos, 440, 340};
// Loose cables: held by the clamp, 450 right of and 50 below the picture's centre; the jaws
// reach 160 further right, so a cable connects as its jaws reach the terminal.
constexpr int kLooseWidth = 1240, kLooseHeight = 280;
// Connected cables: each clamp stands upright on its own post and bites it from above, its
// cable curving away to the left over the top of the battery.
constexpr Placed kConnected[2] = {{kWireConnectedPos[0], 1320, 470},
                                  {kWireConnectedPos[1], 1340, 780}};
constexpr double kUprightClamp = 130;
constexpr Colour kCableColour[2] = {ink::red, ink::darkGrey};

void batteryBoard(cairo_t* cr) {
  board(cr, kBatteryBoard, kBatteryFrame, ink::teal, tint(ink::sky, 0.55));
  // A few tiles on the wall behind the battery.
  setColour(cr, withAlpha(ink::white, 0.35));
  cairo_set_line_width(cr, 3);
  const Pt top = kBatteryBoard.at({0, float(kBatteryFrame.top - 40)});
  const Pt bottom = kBatteryBoard.at({0, float(kBatteryFrame.bottom + 40)});
  for (double x = kBatteryFrame.left + 130; x < kBatteryFrame.right - 60; x += 130) {
    const double cx = kBatteryBoard.at({float(x), 0}).x;
    cairo_move_to(cr, cx, top.y);
    cairo_line_to(cr, cx, bottom.y);
  }
  cairo_stroke(cr);
}

// Battery: a dark box with a yellow label and two posts standing on the terminal points.
void battery(cairo_t* cr) {
  const Pt plus = kBattery.at(kTerminalPoint[0]), minus = kBattery.at(kTerminalPoint[1]);
  for (Pt post : {plus, minus}) {
    roundRectPath(cr, post.x - 24, post.y - 14, 48, 60, 10);
    fillShaded(cr, ink::grey, kOutline);
  }
  roundRectPath(cr, 20, plus.y + 36, kBattery.width - 40, kBattery.height - plus.y - 50, 26);
  fillShaded(cr, ink::darkGrey, kOutline);
  roundRectPath(cr, 50, plus.y + 90, kBattery.width - 100, 120, 18);
  fillOutlined(cr, ink::yellow, 4);
  // The lightning bolt on the label.
  const double cx = kBattery.width / 2.0, cy = plus.y + 150;
  roundedPolygonPath(cr,
                     {{cx + 8, cy - 50},
                      {cx - 30, cy + 6},
                      {cx - 2, cy + 6},
                      {cx - 12, cy + 50},
                      {cx + 30, cy - 8},
                      {cx + 2, cy - 8}},
                     3);
  fillOutlined(cr, ink::orange, 4);
  outlinedText(cr, "+", plus.x, plus.y + 72, 48, ink::red, 5);
  roundRectPath(cr, minus.x - 18, minus.y + 64, 36, 14, 5);
  fillOutlined(cr, ink::white, 4);
}

// A clamp whose jaws end at `tip`, its handle reaching back `length` to the left.
void clamp(cairo_t* cr, Pt tip, double length, Colour c) {
  roundedPolygonPath(cr,
                     {{tip.x - length, tip.y - 26},
                      {tip.x - 40, tip.y - 30},
                      {tip.x, tip.y - 12},
                      {tip.x, tip.y + 12},
                      {tip.x - 40, tip.y + 30},
                      {tip.x - length, tip.y + 26}},
                     12);
  fillShaded(cr, c, kOutline);
  // Jaw teeth.
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 4);
  for (double d = 8; d < 36; d += 9) {
    cairo_move_to(cr, tip.x - d, tip.y - 8);
    cairo_line_to(cr, tip.x - d, tip.y + 8);
  }
  cairo_stroke(cr);
  roundRectPath(cr, tip.x - length - 14, tip.y - 20, 28, 40, 8);
  fillOutlined(cr, ink::grey, 4);
}

void looseCable(cairo_t* cr, int i) {
  const Placed p{{0, 0}, kLooseWidth, kLooseHeight};
  const Pt grip = p.offset(-kWireHoldOffset.x, -kWireHoldOffset.y);
  const Pt tip = grip + Pt{150, 0};
  // The cable droops from the left edge and rises to the clamp's back.
  const Pt back = grip + Pt{-110, 0};
  thickCurve(cr, {0, grip.y - 40}, {back.x * 0.35, grip.y + 90}, {back.x * 0.75, grip.y + 60}, back,
             30, kCableColour[i]);
  clamp(cr, tip, 230, kCableColour[i]);
}

void connectedCable(cairo_t* cr, int i) {
  const Placed& p = kConnected[i];
  const Pt terminal = p.at(kTerminalPoint[i]);
  // The jaws close round the top of the post, just below the terminal point.
  const Pt tip = terminal + Pt{0, 16};
  const Pt back = tip + Pt{0, -kUprightClamp - 10};
  // The cable rises from the clamp and curves away to the left, cable 1's above cable 2's.
  const Pt away = p.at({-600, i == 0 ? 668.0f : 636.0f});
  thickCurve(cr, back, back + Pt{0, -40}, {back.x - 120, away.y}, away, 30, kCableColour[i]);
  cairo_save(cr);
  cairo_translate(cr, tip.x, tip.y);
  cairo_rotate(cr, M_PI / 2);
  clamp(cr, {0, 0}, kUprightClamp, kCableColour[i]);
  cairo_restore(cr);
}

// The charge gauge, shared with the fuel station's fuel gauge: one size that fits on both screens
// (the station shows it at y 187, so it must stay under 374 points tall). The bar is centred in
// the frame, so the window is centred too.
constexpr int kGaugeWidth = 110, kGaugeHeight = 260;
constexpr int kGaugeBarWidth = 70, kGaugeBarHeight = 210;

void gaugeFrame(cairo_t* cr, double w, double h) {
  // The cap on top, as on a battery.
  roundRectPath(cr, w / 2 - 24, 2, 48, 32, 8);
  fillOutlined(cr, ink::grey, 4);
  roundRectPath(cr, kOutline, 20, w - 2 * kOutline, h - 26, 28);
  fillShaded(cr, ink::blue, kOutline);
  roundRectPath(cr, (w - kGaugeBarWidth) / 2 - 4, (h - kGaugeBarHeight) / 2 - 4, kGaugeBarWidth + 8,
                kGaugeBarHeight + 8, 14);
  fillOutlined(cr, ink::darkGrey, 4);
}

void gaugeBar(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.3, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 1.0, 0.82, 0.16);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.85, 0.3);
  roundRectPath(cr, 0, 0, w, h, 12);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// --- Bonnet -------------------------------------------------------------------------------------

constexpr Placed kBay{kPopupCentre, 1040, 640};
// Round the engine, its fillers and the last tool's socket, right of the dish resting at
// (-50, 200) (it reaches x 344) and, shown 140 lower, above the bottom of the screen.
constexpr Frame kBayFrame{348, 150, 980, 684};
constexpr double kBayRim = 22;
constexpr int kDishWidth = 400, kDishHeight = 250;

// An open filler neck: a rim of `rim` points (none if 0) around a dark hole.
void openNeck(cairo_t* cr, Pt c, double rim, double hole, Colour colour) {
  if (rim > 0) {
    circlePath(cr, c.x, c.y, rim);
    fillShaded(cr, colour, 5);
  }
  circlePath(cr, c.x, c.y, hole);
  fillOutlined(cr, ink::outline, 3);
}

// The engine bay seen from above through the open bonnet, framed in the car's own colours.
void engineBay(cairo_t* cr, const VehicleModel& car) {
  const Pt corner = kBay.at({float(kBayFrame.left), float(kBayFrame.top)});
  const double x0 = corner.x, y0 = corner.y;
  const double w = kBayFrame.right - kBayFrame.left, h = kBayFrame.top - kBayFrame.bottom;
  roundRectPath(cr, x0, y0, w, h, 60);
  fillShaded(cr, car.body, kOutline);
  roundRectPath(cr, x0 + kBayRim, y0 + kBayRim, w - 2 * kBayRim, h - 2 * kBayRim, 40);
  fillOutlined(cr, ink::tyre, 5);
  // Headlamps at the front corners and the grille along the bottom edge.
  for (double x : {x0 + 52, x0 + w - 52}) {
    circlePath(cr, x, y0 + h - 12, 18);
    fillOutlined(cr, ink::lamp, 4);
  }
  roundRectPath(cr, x0 + w / 2 - 150, y0 + h - 20, 300, 18, 8);
  fillOutlined(cr, car.trim, 4);
  // The radiator across the front, right of the water reservoir.
  const double radiatorLeft = kBay.at({560, 0}).x, radiatorTop = kBay.at({0, 250}).y;
  roundRectPath(cr, radiatorLeft, radiatorTop, x0 + w - 60 - radiatorLeft, 60, 14);
  fillShaded(cr, ink::grey, 5);
  setColour(cr, withAlpha(ink::outline, 0.5));
  cairo_set_line_width(cr, 3);
  for (double x = radiatorLeft + 20; x < x0 + w - 70; x += 22) {
    cairo_move_to(cr, x, radiatorTop + 8);
    cairo_line_to(cr, x, radiatorTop + 52);
  }
  cairo_stroke(cr);

  // The engine block, its cover bolted down at the six screw places, in the car's trim colour.
  const Pt topLeft = kBay.at({440, 640}), bottomRight = kBay.at({800, 300});
  roundRectPath(cr, topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, 36);
  fillShaded(cr, ink::grey, kOutline);
  const Pt coverTL = kBay.at({470, 620}), coverBR = kBay.at({775, 410});
  roundRectPath(cr, coverTL.x, coverTL.y, coverBR.x - coverTL.x, coverBR.y - coverTL.y, 28);
  fillShaded(cr, car.trim, 5);
  outlinedText(cr, "ENGINE", (coverTL.x + coverBR.x) / 2, (coverTL.y + coverBR.y) / 2, 40,
               ink::white, 4);
  for (PopupPoint s : kScrewPos) {
    const Pt c = kBay.at(s);
    circlePath(cr, c.x, c.y, 26);
    fillOutlined(cr, ink::darkGrey, 4);
  }
  // The oil filler neck under its lid, the water reservoir under its cap, the last tool's socket.
  const Pt water = kBay.at(kWaterCapPos);
  roundRectPath(cr, water.x - 66, water.y - 40, 132, 76, 22);
  fillShaded(cr, withAlpha(ink::sky, 0.95), 5);
  openNeck(cr, kBay.at(kOilLidPos), 40, 22, ink::darkGrey);
  openNeck(cr, water, 0, 26, ink::sky);
  openNeck(cr, kBay.at(kLastToolTarget), 36, 20, ink::orange);
  // Hoses from the engine to the radiator and to the oil filler.
  thickCurve(cr, kBay.at({800, 360}), kBay.at({880, 340}), kBay.at({880, 250}), kBay.at({840, 200}),
             18, ink::darkGrey);
  thickCurve(cr, kBay.at({800, 560}), kBay.at({840, 560}), kBay.at({850, 590}), kBay.at({850, 580}),
             16, ink::darkGrey);
}

void dustPatch(cairo_t* cr, int k, double w, double h) {
  // Five different smudges: a few overlapping blobs each, brown and soft.
  static const double kBlobs[5][4][3] = {
      {{0.35, 0.5, 0.32}, {0.62, 0.45, 0.3}, {0.5, 0.65, 0.25}, {0.78, 0.6, 0.18}},
      {{0.3, 0.55, 0.26}, {0.55, 0.4, 0.34}, {0.75, 0.58, 0.22}, {0.48, 0.7, 0.2}},
      {{0.4, 0.45, 0.3}, {0.66, 0.55, 0.3}, {0.25, 0.62, 0.18}, {0.55, 0.3, 0.2}},
      {{0.45, 0.5, 0.36}, {0.7, 0.42, 0.24}, {0.28, 0.4, 0.2}, {0.6, 0.7, 0.2}},
      {{0.5, 0.48, 0.3}, {0.3, 0.6, 0.24}, {0.72, 0.62, 0.26}, {0.62, 0.32, 0.18}},
  };
  for (const auto& b : kBlobs[k]) {
    cairo_save(cr);
    cairo_translate(cr, b[0] * w, b[1] * h);
    cairo_scale(cr, b[2] * w, b[2] * h * 0.8);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.45, 0.32, 0.18, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.52, 0.38, 0.22, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.42, 0.25, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
}

// A hex bolt head with a slot turned off the diagonal, so the mirrored screws show it.
void screw(cairo_t* cr, bool loosened) {
  const double c = 26, r = loosened ? 20 : 19;
  if (loosened) {
    // Raised out of its socket: a shadow ring under the head.
    circlePath(cr, c + 3, c + 4, 21);
    setColour(cr, withAlpha(ink::outline, 0.5));
    cairo_fill(cr);
  }
  std::vector<Pt> hex;
  for (int i = 0; i < 6; ++i)
    hex.push_back({c + r * std::cos(M_PI / 3 * i), c + r * std::sin(M_PI / 3 * i)});
  roundedPolygonPath(cr, hex, 3);
  fillShaded(cr, loosened ? ink::yellow : ink::grey, 4);
  const double a = loosened ? M_PI / 2.4 : M_PI / 5;
  thickLine(
      cr,
      {{c - 11 * std::cos(a), c - 11 * std::sin(a)}, {c + 11 * std::cos(a), c + 11 * std::sin(a)}},
      4, ink::darkGrey, 1.5);
}

void cap(cairo_t* cr, double size, Colour c, bool drop) {
  const double m = size / 2;
  circlePath(cr, m, m, m - 5);
  fillShaded(cr, c, kOutline);
  circlePath(cr, m, m, m - 18);
  fillOutlined(cr, tint(c, 0.35), 3);
  if (drop) {
    roundedPolygonPath(cr, {{m, m - 14}, {m + 9, m + 4}, {m, m + 12}, {m - 9, m + 4}}, 6);
    fillOutlined(cr, ink::orange, 3);
  } else {
    cairo_set_line_width(cr, 4);
    setColour(cr, ink::blue);
    for (double dy : {-6.0, 6.0}) {
      cairo_move_to(cr, m - 12, m + dy);
      cairo_curve_to(cr, m - 4, m + dy - 6, m + 4, m + dy + 6, m + 12, m + dy);
    }
    cairo_stroke(cr);
  }
}

void dish(cairo_t* cr) {
  const double w = kDishWidth, h = kDishHeight;
  roundedPolygonPath(
      cr, {{kOutline, 40}, {w - kOutline, 40}, {w - 30, h - kOutline}, {30, h - kOutline}}, 30);
  fillShaded(cr, ink::purple, kOutline);
  roundedPolygonPath(cr, {{30, 58}, {w - 30, 58}, {w - 48, h - 26}, {48, h - 26}}, 22);
  fillOutlined(cr, tint(ink::purple, 0.5), 4);
}

// The dish tools, each drawn so that the place the rules use on it is where the picture has it.
void towel(cairo_t* cr, double w, double h) {
  roundedPolygonPath(cr, {{10, 18}, {w - 14, 8}, {w - 8, h - 20}, {16, h - 10}}, 14);
  fillShaded(cr, ink::pink, kOutline);
  setColour(cr, withAlpha(ink::white, 0.7));
  cairo_set_line_width(cr, 5);
  for (double y : {34.0, 50.0}) {
    cairo_move_to(cr, 22, y);
    cairo_line_to(cr, w - 22, y - 6);
  }
  cairo_stroke(cr);
}

// Lying flat, the blade's tip 76 right of and 9 below the centre: turned by -30 and set 70 left
// of and 30 below a screw, the tip sits on the screw.
void screwdriver(cairo_t* cr, double w, double h) {
  const Pt tip{w / 2 + 76, h / 2 + 9};
  thickLine(cr, {{w / 2 - 4, tip.y}, {tip.x - 6, tip.y}}, 10, ink::grey, 4);
  roundedPolygonPath(
      cr,
      {{tip.x - 14, tip.y - 8}, {tip.x, tip.y - 3}, {tip.x, tip.y + 3}, {tip.x - 14, tip.y + 8}},
      2);
  fillOutlined(cr, ink::grey, 3);
  roundRectPath(cr, 6, h / 2 - 14, w / 2 - 4, 36, 14);
  fillShaded(cr, ink::red, 5);
}

// An oil can standing up, its spout tip at (72, 159) from the bottom-left: tilted by 90 degrees
// 100 left of and 100 above the filler, the spout pours over the filler.
void oilCan(cairo_t* cr, double w, double h) {
  const Pt spout{kOilStreamPos.x, h - kOilStreamPos.y};
  thickLine(cr, {{w / 2 + 4, h - 90}, {spout.x, spout.y + 4}}, 9, ink::grey, 4);
  roundedPolygonPath(cr, {{18, h - 96}, {w - 18, h - 96}, {w - 6, h - 6}, {6, h - 6}}, 16);
  fillShaded(cr, ink::yellow, kOutline);
  outlinedText(cr, "OIL", w / 2, h - 48, 28, ink::white, 4);
}

// A water jug, its spout tip at (27, 132) from the bottom-left.
void waterCan(cairo_t* cr, double w, double h) {
  const Pt spout{kWaterStreamPos.x, h - kWaterStreamPos.y};
  thickLine(cr, {{42, h - 96}, {spout.x, spout.y + 4}}, 12, ink::sky, 4);
  roundRectPath(cr, 30, h - 104, w - 38, 98, 20);
  fillShaded(cr, ink::blue, kOutline);
  thickLine(cr, {{w - 30, h - 96}, {w - 10, h - 70}, {w - 26, h - 30}}, 8, ink::blue, 4);
  roundRectPath(cr, w / 2 + 4, h - 114, 30, 14, 5);
  fillOutlined(cr, ink::sky, 3);
}

// The last tool: a new filler cap for the socket it is pushed into.
void lastTool(cairo_t* cr, double size) { cap(cr, size, ink::orange, true); }

// --- Bulb ---------------------------------------------------------------------------------------

constexpr Placed kBulbBoard{kPopupCentre, 940, 580};
constexpr Placed kBulb{kBulbPos, 200, 230};
constexpr Placed kHolder{kHolderPos, 360, 200};
// A wire's picture: its plug's tip and its tail, offsets from the centre (y up). Wire 1 stands
// as drawn; wire 2 is mirrored and turned by 75 degrees. Both tails end under the lamp's base
// plate (drawn over them) at either of their places, and each plug tip reaches its switch's
// terminal when the wire moves there.
constexpr Pt kWireTip{23, 64};
constexpr Pt kWireTail{88, -148};
constexpr int kWireWidth = 240, kWireHeight = 360;
constexpr Colour kWireColour[2] = {ink::red, ink::blue};
// The lamp's base plate over the wire tails, in popup points: lower-left corner and size.
constexpr PopupPoint kBasePlate{405, 168};
constexpr double kBasePlateWidth = 210, kBasePlateHeight = 105;

// Where wire j's plug tip is once its switch is pressed, in popup points.
Pt pressedTip(int j) {
  double x = kWireTip.x, y = kWireTip.y;
  if (j == 1) {
    const double a = kBulbWire2Turn * M_PI / 180, fx = -x;
    // Mirrored, then turned clockwise.
    x = fx * std::cos(a) + y * std::sin(a);
    y = -fx * std::sin(a) + y * std::cos(a);
  }
  return {kBulbWirePressedPos[j].x + x, kBulbWirePressedPos[j].y + y};
}

// Round the lamp, its holder, both switches and the new bulb waiting on the right.
constexpr Frame kBulbFrame{200, 108, 960, 640};

void bulbBoard(cairo_t* cr) {
  board(cr, kBulbBoard, kBulbFrame, ink::orange, tint(ink::yellow, 0.7));
  // The lamp's reflector behind the bulb.
  const Pt c = kBulbBoard.at(kBulbPos);
  circlePath(cr, c.x, c.y - 40, 150);
  fillShaded(cr, tint(ink::grey, 0.5), 5);
  circlePath(cr, c.x, c.y - 40, 118);
  fillOutlined(cr, tint(ink::sky, 0.7), 3);
}

enum class BulbLook { Broken, New, Lit };

// A bulb standing on its screw base; the glass is centred above the picture's centre.
void bulb(cairo_t* cr, double w, double h, BulbLook look) {
  const double cx = w / 2, gy = h * 0.38, r = w * 0.3;
  if (look == BulbLook::Lit) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, gy, r * 0.5, cx, gy, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
  }
  // The screw base.
  roundRectPath(cr, cx - r * 0.55, gy + r * 0.8, r * 1.1, h - gy - r * 0.8 - 8, 8);
  fillShaded(cr, ink::grey, 5);
  setColour(cr, withAlpha(ink::outline, 0.6));
  cairo_set_line_width(cr, 3);
  for (double y = gy + r * 1.05; y < h - 16; y += 12) {
    cairo_move_to(cr, cx - r * 0.5, y);
    cairo_line_to(cr, cx + r * 0.5, y + 4);
  }
  cairo_stroke(cr);
  const Colour glass = look == BulbLook::Lit   ? ink::lamp
                       : look == BulbLook::New ? ink::glass
                                               : tint(ink::grey, 0.3);
  circlePath(cr, cx, gy, r);
  fillShaded(cr, withAlpha(glass, 0.95), 5);
  // The filament, or the cracks of the broken glass.
  cairo_set_line_width(cr, 4);
  setColour(cr, look == BulbLook::Lit ? ink::orange : ink::darkGrey);
  if (look == BulbLook::Broken) {
    cairo_move_to(cr, cx - r * 0.6, gy - r * 0.3);
    cairo_line_to(cr, cx - r * 0.1, gy + r * 0.05);
    cairo_line_to(cr, cx - r * 0.3, gy + r * 0.4);
    cairo_move_to(cr, cx - r * 0.1, gy + r * 0.05);
    cairo_line_to(cr, cx + r * 0.5, gy - r * 0.4);
  } else {
    cairo_move_to(cr, cx - r * 0.3, gy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.3, gy);
    for (int i = 0; i < 4; ++i)
      cairo_curve_to(cr, cx - r * 0.3 + i * r * 0.15, gy - r * 0.3, cx - r * 0.15 + i * r * 0.15,
                     gy - r * 0.3, cx - r * 0.15 + i * r * 0.15, gy);
    cairo_line_to(cr, cx + r * 0.3, gy + r * 0.8);
  }
  cairo_stroke(cr);
}

// The holder: a wooden block whose socket cup, at its top right, takes the bulb's base. The
// block stands on the board's inset, clear of its rim.
void holder(cairo_t* cr) {
  const Pt base = kHolder.at({kBulbPos.x, kBulbPos.y - 70});
  const double blockTop = kHolder.at({0, float(kBulbFrame.bottom + 100)}).y;
  roundRectPath(cr, 24, blockTop, kHolder.width - 48, 66, 22);
  fillShaded(cr, tint(ink::orange, -0.35), kOutline);
  roundedPolygonPath(cr,
                     {{base.x - 40, base.y - 10},
                      {base.x + 40, base.y - 10},
                      {base.x + 34, blockTop + 10},
                      {base.x - 34, blockTop + 10}},
                     10);
  fillShaded(cr, ink::darkGrey, 5);
}

void wire(cairo_t* cr, int j) {
  const Placed p{{0, 0}, kWireWidth, kWireHeight};
  const Pt tip = p.offset(kWireTip.x, kWireTip.y), tail = p.offset(kWireTail.x, kWireTail.y);
  // The plug points up out of the wire, which comes in from below.
  const Pt plugFoot = tip + Pt{0, 34};
  thickCurve(cr, tail, tail + Pt{-10, -120}, plugFoot + Pt{0, 110}, plugFoot, 14, kWireColour[j]);
  roundRectPath(cr, tip.x - 12, tip.y + 6, 24, 32, 6);
  fillShaded(cr, kWireColour[j], 4);
  roundRectPath(cr, tip.x - 5, tip.y - 2, 10, 12, 3);
  fillOutlined(cr, ink::yellow, 3);
}

// A switch: a round plate with a lever and a brass terminal where its wire's plug arrives.
void switchPicture(cairo_t* cr, int j) {
  const PopupPoint at = j == 0 ? kSwitchMadePos : kSwitch2Pos;
  const Placed p{at, 130, 130};
  const Pt tip = pressedTip(j);
  const Pt terminal = p.at({float(tip.x), float(tip.y)});
  circlePath(cr, p.width / 2.0, p.height / 2.0, 44);
  fillShaded(cr, ink::white, kOutline);
  thickLine(cr, {{p.width / 2.0, p.height / 2.0}, {p.width / 2.0 + 30, p.height / 2.0 - 30}}, 12,
            ink::green, 4);
  circlePath(cr, p.width / 2.0 + 30, p.height / 2.0 - 30, 13);
  fillShaded(cr, ink::red, 4);
  circlePath(cr, terminal.x, terminal.y, 11);
  fillShaded(cr, ink::yellow, 4);
}

// Drawn over the bulb, the wires and the switches: the board's rim and the lamp's base plate
// that hides the wire tails.
void bulbBoardUpper(cairo_t* cr) {
  const Pt topLeft = kBulbBoard.at({float(kBulbFrame.left), float(kBulbFrame.top)});
  const double w = kBulbFrame.right - kBulbFrame.left, h = kBulbFrame.top - kBulbFrame.bottom;
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  roundRectPath(cr, topLeft.x, topLeft.y, w, h, 46);
  cairo_path_t* outer = cairo_copy_path(cr);
  roundRectPath(cr, topLeft.x + 24, topLeft.y + 24, w - 48, h - 48, 30);
  cairo_path_t* inner = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, outer);
  cairo_append_path(cr, inner);
  setColour(cr, ink::orange);
  cairo_fill_preserve(cr);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, kOutline);
  cairo_stroke(cr);
  cairo_path_destroy(outer);
  cairo_path_destroy(inner);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  const Pt plate = kBulbBoard.at({kBasePlate.x, float(kBasePlate.y + kBasePlateHeight)});
  roundRectPath(cr, plate.x, plate.y, kBasePlateWidth, kBasePlateHeight, 24);
  fillShaded(cr, tint(ink::orange, -0.2), kOutline);
  for (double dx : {26.0, kBasePlateWidth - 26}) {
    circlePath(cr, plate.x + dx, plate.y + kBasePlateHeight / 2, 9);
    fillOutlined(cr, ink::grey, 3);
  }
}

}  // namespace

void addRepairPopupPictures(std::vector<Picture>& out) {
  // Battery.
  out.push_back({"RBattery_Popup.png", kBatteryBoard.width, kBatteryBoard.height, batteryBoard});
  out.push_back({"RBattery_Battery.png", kBattery.width, kBattery.height, battery});
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    out.push_back({"R_BatteryPopup_Wire" + n + "_1.png", kLooseWidth, kLooseHeight,
                   [i](cairo_t* cr) { looseCable(cr, i); }});
    out.push_back({"R_BatteryPopup_Wire" + n + "_2.png", kConnected[i].width, kConnected[i].height,
                   [i](cairo_t* cr) { connectedCable(cr, i); }});
  }
  out.push_back({"RBattery_Pogress.png", kGaugeWidth, kGaugeHeight,
                 [](cairo_t* cr) { gaugeFrame(cr, kGaugeWidth, kGaugeHeight); }});
  out.push_back({"R_Battery_Bar.png", kGaugeBarWidth, kGaugeBarHeight,
                 [](cairo_t* cr) { gaugeBar(cr, kGaugeBarWidth, kGaugeBarHeight); }});

  // Bonnet.
  out.push_back(
      {"R_BonetBG.png", kBackgroundWidth, kBackgroundHeight, [](cairo_t* cr) { veil(cr, 0.7); }});
  for (int n = 1; n <= 10; ++n) {
    const VehicleModel* car = &vehicleModel(true, n);
    out.push_back({"R_BonetPopUp_Bonet" + std::to_string(n) + ".png", kBay.width, kBay.height,
                   [car](cairo_t* cr) { engineBay(cr, *car); }});
  }
  for (int k = 0; k < kDustCount; ++k)
    out.push_back({"R_BonetDust" + std::to_string(k + 1) + ".png", 130, 100,
                   [k](cairo_t* cr) { dustPatch(cr, k, 130, 100); }});
  out.push_back({"R_Bonet_BonetScroo_1.png", 52, 52, [](cairo_t* cr) { screw(cr, false); }});
  out.push_back({"R_Bonet_BonetScroo_0.png", 52, 52, [](cairo_t* cr) { screw(cr, true); }});
  out.push_back(
      {"R_Bonet_WaterTool.png", 76, 76, [](cairo_t* cr) { cap(cr, 76, ink::blue, false); }});
  out.push_back(
      {"R_Bonet_oilHood_lid1.png", 76, 76, [](cairo_t* cr) { cap(cr, 76, ink::yellow, true); }});
  out.push_back({"R_BonetDish.png", kDishWidth, kDishHeight, dish});
  out.push_back({"R_Bonet_PanelTool1.png", 150, 100, [](cairo_t* cr) { towel(cr, 150, 100); }});
  out.push_back({"R_Bonet_PanelTool2.png", 170, 50, [](cairo_t* cr) { screwdriver(cr, 170, 50); }});
  out.push_back({"R_Bonet_PanelTool3.png", 100, 166, [](cairo_t* cr) { oilCan(cr, 100, 166); }});
  out.push_back({"R_Bonet_PanelTool4.png", 120, 140, [](cairo_t* cr) { waterCan(cr, 120, 140); }});
  out.push_back({"R_Bonet_PanelTool5.png", 72, 72, [](cairo_t* cr) { lastTool(cr, 72); }});

  // Bulb.
  out.push_back({"RB_Popup.png", kBulbBoard.width, kBulbBoard.height, bulbBoard});
  out.push_back({"RB_Popup_upper.png", kBulbBoard.width, kBulbBoard.height, bulbBoardUpper});
  out.push_back({"RB_Bulb1.png", kBulb.width, kBulb.height,
                 [](cairo_t* cr) { bulb(cr, kBulb.width, kBulb.height, BulbLook::Broken); }});
  out.push_back({"RB_Bulb2.png", kBulb.width, kBulb.height,
                 [](cairo_t* cr) { bulb(cr, kBulb.width, kBulb.height, BulbLook::New); }});
  out.push_back({"RB_Bulb3.png", kBulb.width, kBulb.height,
                 [](cairo_t* cr) { bulb(cr, kBulb.width, kBulb.height, BulbLook::Lit); }});
  // Small enough to wait above switch 2 without covering it.
  out.push_back(
      {"RB_PanelTool1.png", 110, 126, [](cairo_t* cr) { bulb(cr, 110, 126, BulbLook::New); }});
  out.push_back({"RB_Bulb_Holder.png", kHolder.width, kHolder.height, holder});
  for (int j = 0; j < 2; ++j) {
    const std::string n = std::to_string(j + 1);
    out.push_back(
        {"RB_wire" + n + ".png", kWireWidth, kWireHeight, [j](cairo_t* cr) { wire(cr, j); }});
    out.push_back({"RB_Button" + n + ".png", 130, 130, [j](cairo_t* cr) { switchPicture(cr, j); }});
  }
}

}  // namespace artgen
