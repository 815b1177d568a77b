#include "tools/artgen/tracing_art.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "activities/tracing/tracing_table.h"
#include "tools/artgen/backgrounds.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"

namespace artgen {

std::string tracingVehiclePicture(bool isCar, int number, const char* suffix) {
  return std::string(isCar ? "T_Car" : "T_Bike") + std::to_string(number) + suffix + ".png";
}

namespace {

constexpr double kBgW = kBackgroundWidth, kBgH = kTracingBackgroundHeight;
// The background's pixel row of a design height (its centre is the design centre).
double bgRow(double designY) { return kBgH / 2 + 384 - designY; }

// Turns a zero-based palette entry with 0-255 channels into the 0-1 channels cairo works with. The
// index is not checked, so callers must stay inside the table.
Colour thumbColour(int entry) {
  const TracingColour c = kTracingThumbColours[entry];
  return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// A linear congruential generator that wraps at 32 bits. The result is built from the upper 24
// bits, because the low bits of such a generator repeat after short periods, and it lies in [0,
// 1).
struct Scatter {
  uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
  }
};

// An art room: a pastel wall with crayon doodles above a wooden desk the paper lies on.
void artRoom(cairo_t* cr) {
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, kBgH);
  cairo_pattern_add_color_stop_rgb(wall, 0, 1.0, 0.86, 0.93);
  cairo_pattern_add_color_stop_rgb(wall, 1, 1.0, 0.95, 0.84);
  cairo_set_source(cr, wall);
  cairo_paint(cr);
  cairo_pattern_destroy(wall);

  // The fixed seed gives the same doodles on each run. The circle branch draws an extra number for
  // its radius, so adding, removing or reordering a call to next() moves the doodles that come
  // after it.
  Scatter s{31};
  const Colour doodles[] = {ink::sky, ink::yellow, ink::lime, ink::purple, ink::orange};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 40; ++i) {
    // Centres fall on rows 0 to 384, above the desk's top edge. A doodle that hangs lower is
    // covered by the desk, which is painted afterwards.
    const double x = s.next() * kBgW, y = s.next() * bgRow(620);
    const Colour c = withAlpha(doodles[i % 5], 0.55);
    if (i % 3 == 0) {
      starPath(cr, x, y, 26, 12, 5);
      setColour(cr, c);
      cairo_fill(cr);
    } else if (i % 3 == 1) {
      circlePath(cr, x, y, 18 + s.next() * 14);
      setColour(cr, c);
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
    } else {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 40, y);
      // The zigzag starts at x - 40 on the middle row, then steps 20 to the right four times,
      // going up 14, down 14, up and down again, to end at x + 40.
      for (int k = 1; k <= 4; ++k) cairo_line_to(cr, x - 40 + k * 20, y + (k % 2 ? -14 : 14));
      setColour(cr, c);
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
    }
  }

  // The desk from just below the paper's top edge down.
  const double deskTop = bgRow(620);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, deskTop, 0, kBgH);
  cairo_pattern_add_color_stop_rgb(wood, 0, 0.86, 0.62, 0.38);
  cairo_pattern_add_color_stop_rgb(wood, 1, 0.72, 0.48, 0.28);
  cairo_set_source(cr, wood);
  cairo_rectangle(cr, 0, deskTop, kBgW, kBgH - deskTop);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.55, 0.34, 0.18, 0.35);
  cairo_set_line_width(cr, 3);
  // The grain lines start 60 below the desk's edge. Adding y to the sine's argument shifts the
  // wave from line to line so they don't run parallel, and steps of 40 are short against a wave
  // about 817 pixels long, so the segments read as a curve.
  for (double y = deskTop + 60; y < kBgH; y += 70) {
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= kBgW; x += 40) cairo_line_to(cr, x, y + 6 * std::sin(x / 130 + y));
    cairo_stroke(cr);
  }
  // Painted last, so this 16-pixel band, rows 376 to 392, covers the join between wall and desk as
  // well as any doodle crossing it.
  cairo_rectangle(cr, 0, deskTop - 8, kBgW, 16);
  setColour(cr, ink::outline);
  cairo_fill(cr);
}

// A sheet of drawing paper with a soft shadow and two strips of tape.
void paper(cairo_t* cr) {
  const double w = kTracingPaperWidth, h = kTracingPaperHeight;
  // The shadow has the sheet's size but lies 6 to the right and 10 down, so it shows along the
  // right and bottom edges. It must be painted before the sheet.
  roundRectPath(cr, 10, 14, w - 16, h - 18, 10);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  roundRectPath(cr, 4, 4, w - 16, h - 18, 8);
  setColour(cr, Colour{1.0, 0.99, 0.95});
  cairo_fill_preserve(cr);
  setColour(cr, withAlpha(ink::outline, 0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The strips are centred at x = 105 and x = 775, both 335 from the middle of the 880-pixel
  // sheet, and tilt in opposite directions. Their upper corners reach past the top of the picture
  // and are cut off there.
  for (double x : {60.0, w - 150.0}) {
    cairo_save(cr);
    cairo_translate(cr, x + 45, 14);
    cairo_rotate(cr, x < w / 2 ? -0.3 : 0.3);
    cairo_rectangle(cr, -48, -14, 96, 28);
    cairo_set_source_rgba(cr, 0.95, 0.92, 0.7, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Every vehicle fitted into the same box, centred: the silhouette and the line art share it.
void placeVehicle(cairo_t* cr, const VehicleModel& m) {
  const double margin = 6;
  fitVehicle(cr, m, margin, margin, kTracingVehicleWidth - 2 * margin,
             kTracingVehicleHeight - 2 * margin, false);
}

void silhouette(cairo_t* cr, const VehicleModel& m) {
  cairo_save(cr);
  placeVehicle(cr, m);
  drawVehicle(cr, m, VehicleLook::Silhouette, ink::white);
  cairo_restore(cr);
}

// The outlines of every shape, and each wheel's rim and hub, transparent inside. The outlines
// are the same strokes the silhouette's edge is made of, so no colour shows past them.
void lineArt(cairo_t* cr, const VehicleModel& m) {
  cairo_save(cr);
  placeVehicle(cr, m);
  drawVehicle(cr, m, VehicleLook::Outline, ink::outline);
  // drawVehicle restores the cairo state on its way out, so the colour has to be set again for the
  // rings.
  setColour(cr, ink::outline);
  for (const Wheel& w : m.wheels()) {
    // The same fractions of the wheel radius as the rim and hub in drawWheelDisc; change them
    // together or the line art will no longer match the full drawing.
    for (double r : {0.58, 0.17}) {
      circlePath(cr, w.centre.x, w.centre.y, w.radius * r);
      cairo_set_line_width(cr, kVehicleOutline * 0.7);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// A rectangle whose two top corners are rounded by `top` and two bottom ones by `bottom`.
void archedRectPath(cairo_t* cr, double x, double y, double w, double h, double top,
                    double bottom) {
  cairo_new_path(cr);
  cairo_arc(cr, x + w - top, y + top, top, -M_PI / 2, 0);
  cairo_arc(cr, x + w - bottom, y + h - bottom, bottom, 0, M_PI / 2);
  cairo_arc(cr, x + bottom, y + h - bottom, bottom, M_PI / 2, M_PI);
  cairo_arc(cr, x + top, y + top, top, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// A framed panel; `top` rounds its top corners (the tool panel's arch).
void panel(cairo_t* cr, double w, double h, Colour c, double top = 30) {
  const double ow = 7;
  archedRectPath(cr, ow, ow, w - 2 * ow, h - 2 * ow, top, 30);
  fillShaded(cr, c, ow);
  archedRectPath(cr, 18, 18, w - 36, h - 36, top - 11, 22);
  setColour(cr, tint(c, 0.6));
  cairo_fill(cr);
}

// The colour panel: a frame with a palette badge in its top band and dots in its bottom band;
// the list shows in the well between them.
void colourPanel(cairo_t* cr) {
  const double w = kColourPanelWidth, h = kColourPanelHeight;
  panel(cr, w, h, ink::purple);
  // The well leaves 74 pixels free above and below, so it runs from row 74 to row 446 of 520. The
  // 148 is twice that band and matches the list height described in the header.
  roundRectPath(cr, 22, 74, w - 44, h - 148, 16);
  setColour(cr, Colour{1.0, 0.98, 0.94});
  cairo_fill(cr);
  // The palette badge.
  cairo_save(cr);
  cairo_translate(cr, w / 2, 40);
  // The scale is in force just while the path is built, which turns the circle into an ellipse.
  // Restoring before the outline is drawn keeps the pen from being stretched, so the line has an
  // even width.
  cairo_scale(cr, 1.3, 0.8);
  circlePath(cr, 0, 0, 26);
  cairo_restore(cr);
  fillOutlined(cr, Colour{0.96, 0.84, 0.62}, 4);
  for (int i = 0; i < 4; ++i) {
    circlePath(cr, w / 2 - 18 + i * 12, 34 + (i % 2) * 10, 5);
    setColour(cr, thumbColour(i * 2));
    cairo_fill(cr);
  }
  // Five dots 20 apart, centred on the panel, in palette entries 4 to 8. The table therefore needs
  // at least nine entries.
  for (int i = 0; i < 5; ++i) {
    circlePath(cr, w / 2 - 40 + i * 20, h - 40, 6);
    setColour(cr, thumbColour(i + 4));
    cairo_fill(cr);
  }
}

// A crayon lying across the thumb, tip to the right: the thin brush's colours.
void crayonThumb(cairo_t* cr, Colour c) {
  const double ow = 4, w = kColourThumbWidth, h = kColourThumbHeight;
  const double top = h / 2 - 18, bottom = h / 2 + 18;
  // The tip goes first and its base is at x = 86, exactly where the body painted next ends, so the
  // body's outline closes the joint. On a 120 by 78 thumb the tip points at x = 112.
  roundedPolygonPath(cr, {{w - 8, h / 2}, {w - 34, top + 4}, {w - 34, bottom - 4}}, 4);
  fillOutlined(cr, tint(c, -0.15), ow);
  roundRectPath(cr, 8, top, w - 42, bottom - top, 8);
  fillShaded(cr, c, ow);
  for (double x : {26.0, w - 52}) {
    cairo_rectangle(cr, x - 4, top + 2, 8, bottom - top - 4);
    setColour(cr, withAlpha(tint(c, -0.45), 0.8));
    cairo_fill(cr);
  }
}

// A round blob of paint with a highlight: the thick brush's colours.
void blobThumb(cairo_t* cr, Colour c) {
  const double w = kColourThumbWidth, h = kColourThumbHeight;
  std::vector<Pt> pts;
  for (int i = 0; i < 14; ++i) {
    // The radius alternates between 35 and 30. With 14 points, the one opposite a bulge is a dent,
    // which makes the outline uneven, and the factor 1.35 widens the blob to suit the wide thumb.
    const double a = i * 2 * M_PI / 14, r = (i % 2 ? 30 : 35);
    pts.push_back({w / 2 + r * 1.35 * std::cos(a), h / 2 + r * std::sin(a)});
  }
  roundedPolygonPath(cr, pts, 10);
  fillShaded(cr, c, 4);
  circlePath(cr, w / 2 - 16, h / 2 - 10, 7);
  setColour(cr, withAlpha(ink::white, 0.75));
  cairo_fill(cr);
}

void brushItem(cairo_t* cr, bool thick) {
  const double s = kToolItemSize, ow = 4;
  cairo_save(cr);
  cairo_translate(cr, s / 2, s / 2);
  // The brush is built upright around the centre with its tip towards negative y; the turn of an
  // eighth of a circle points the tip to the upper left.
  cairo_rotate(cr, -M_PI / 4);
  const double hw = thick ? 15 : 6;
  roundRectPath(cr, -6, 2, 12, 40, 6);  // the handle
  fillShaded(cr, Colour{0.85, 0.55, 0.3}, ow);
  cairo_rectangle(cr, -hw, -10, 2 * hw, 14);  // the ferrule
  fillOutlined(cr, ink::grey, ow);
  // The ferrule was painted over the top of the handle, and the bristles now go over the ferrule's
  // far end. The thick brush has a rounded pad, the thin one a point reaching to -44.
  if (thick) {
    roundRectPath(cr, -hw, -40, 2 * hw, 32, 6);
  } else {
    roundedPolygonPath(cr, {{-hw, -10}, {hw, -10}, {0, -44}}, 3);
  }
  fillShaded(cr, ink::pink, ow);
  cairo_restore(cr);
}

void eraserItem(cairo_t* cr) {
  const double s = kToolItemSize, ow = 4;
  cairo_save(cr);
  cairo_translate(cr, s / 2, s / 2);
  cairo_rotate(cr, -0.5);
  // The two halves meet at x = 4 and share that edge, the second being painted over the first
  // one's outline.
  roundRectPath(cr, -36, -18, 40, 36, 6);
  fillShaded(cr, ink::sky, ow);
  roundRectPath(cr, 4, -18, 32, 36, 6);
  fillShaded(cr, ink::pink, ow);
  cairo_restore(cr);
}

// A round arrow: start again.
void resetItem(cairo_t* cr) {
  const double c = kToolItemSize / 2.0;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Two passes over one arc: the wide outline first, then the green, which leaves a border of 4 on
  // both sides, the width used for the arrowhead's outline too.
  for (auto [width, colour] : {std::pair{18.0, ink::outline}, std::pair{10.0, ink::green}}) {
    cairo_new_path(cr);
    // With y pointing down, growing angles run clockwise. The arc starts at the lower right and
    // ends just above the right-hand side, where the arrowhead points down along its direction of
    // travel.
    cairo_arc(cr, c, c, 28, 0.35 * M_PI, 1.95 * M_PI);
    cairo_set_line_width(cr, width);
    setColour(cr, colour);
    cairo_stroke(cr);
  }
  roundedPolygonPath(cr, {{c + 16, c - 20}, {c + 46, c - 14}, {c + 30, c + 10}}, 3);
  fillOutlined(cr, ink::green, 4);
}

void toolBacking(cairo_t* cr) {
  const double s = kToolBackingSize;
  // Corners rounded enough to stay inside the tool panel's arch.
  roundRectPath(cr, 4, 4, s - 8, s - 8, 36);
  fillShaded(cr, ink::white, 5);
}

}  // namespace

void addTracingPictures(std::vector<Picture>& out) {
  out.push_back({"T_Bg.png", kBackgroundWidth, kTracingBackgroundHeight, artRoom});
  out.push_back({"T_Pappar.png", kTracingPaperWidth, kTracingPaperHeight, paper});
  for (const VehicleModel& model : vehicleModels()) {
    const VehicleModel* m = &model;
    out.push_back({tracingVehiclePicture(m->isCar, m->number, "White"), kTracingVehicleWidth,
                   kTracingVehicleHeight, [m](cairo_t* cr) { silhouette(cr, *m); }});
    out.push_back({tracingVehiclePicture(m->isCar, m->number, ""), kTracingVehicleWidth,
                   kTracingVehicleHeight, [m](cairo_t* cr) { lineArt(cr, *m); }});
  }
  out.push_back({"Tracing_MainPanel.png", kToolPanelWidth, kToolPanelHeight, [](cairo_t* cr) {
                   panel(cr, kToolPanelWidth, kToolPanelHeight, ink::teal, kToolPanelArch);
                 }});
  out.push_back({"V1_Icon.png", kToolBackingSize, kToolBackingSize, toolBacking});
  out.push_back({"V1_PanelItem1.png", kToolItemSize, kToolItemSize,
                 [](cairo_t* cr) { brushItem(cr, false); }});
  out.push_back({"V1_PanelItem2.png", kToolItemSize, kToolItemSize,
                 [](cairo_t* cr) { brushItem(cr, true); }});
  out.push_back({"V1_PanelItem3.png", kToolItemSize, kToolItemSize, eraserItem});
  out.push_back({"V1_PanelItem4.png", kToolItemSize, kToolItemSize, resetItem});
  out.push_back({"BP_Tracingcolor-penal.png", kColourPanelWidth, kColourPanelHeight, colourPanel});
  // Thumb k paints palette entry k - 1 (tracing_table.h).
  for (int k = 1; k <= kTracingThumbCount; ++k) {
    const Colour c = thumbColour(k - 1);
    out.push_back({"V1_Panel1_Thumb" + std::to_string(k) + ".png", kColourThumbWidth,
                   kColourThumbHeight, [c](cairo_t* cr) { crayonThumb(cr, c); }});
    out.push_back({"V1_Panel2_Thumb" + std::to_string(k) + ".png", kColourThumbWidth,
                   kColourThumbHeight, [c](cairo_t* cr) { blobThumb(cr, c); }});
  }
}

}  // namespace artgen
