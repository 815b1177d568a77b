/*
 * Draws vehicle models with cairo by walking a model's shapes in list order, so a later shape
 * paints over an earlier one. The full look adds shading, glints and wheel detail, while the other
 * two looks only fill or stroke plain paths. Shapes marked as clipped are cut to the union of the
 * body polygons in the full look and left out of the other two. Models have y up, so the caller
 * first sets a flipping transform with a placement function, which leaves that transform in place
 * afterwards.
 */
#include "tools/artgen/vehicle_draw.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// The meaning of size depends on the kind: corner rounding for a polygon, radius for a circle or
// wheel. A line's path stays open and ignores size, so the caller must stroke it at that width and
// not fill it.
void shapePath(cairo_t* cr, const Shape& s) {
  switch (s.kind) {
    case ShapeKind::Polygon: roundedPolygonPath(cr, s.pts, s.size); break;
    case ShapeKind::Circle:
    case ShapeKind::Wheel: circlePath(cr, s.pts[0].x, s.pts[0].y, s.size); break;
    case ShapeKind::Line:
      cairo_new_path(cr);
      for (size_t i = 0; i < s.pts.size(); ++i) {
        if (i == 0)
          cairo_move_to(cr, s.pts[i].x, s.pts[i].y);
        else
          cairo_line_to(cr, s.pts[i].x, s.pts[i].y);
      }
      break;
  }
}

// Makes the union of the body shapes the current path.
void bodyPath(cairo_t* cr, const VehicleModel& m) {
  cairo_new_path(cr);
  for (const Shape& s : m.shapes) {
    if (s.part != Part::Body || s.kind != ShapeKind::Polygon) continue;
    // The union so far is copied out and put back afterwards, so it survives even if building the
    // next polygon replaces the current path. Without a body polygon the path ends up empty, and
    // clipping to that hides everything.
    cairo_path_t* saved = cairo_copy_path(cr);
    roundedPolygonPath(cr, s.pts, s.size);
    cairo_path_t* one = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, saved);
    cairo_append_path(cr, one);
    cairo_path_destroy(saved);
    cairo_path_destroy(one);
  }
}

// Sizes are fractions of r: at r = 100 the tread marks run from 80 to 93, the rim ends at 58, the
// five bolts sit at 36 and the hub ends at 17.
void drawWheelDisc(cairo_t* cr, Pt c, double r, Colour rim, bool yUp) {
  const double ow = kVehicleOutline;
  circlePath(cr, c.x, c.y, r);
  fillOutlined(cr, ink::tyre, ow);
  // Tread marks round the tyre, so a turning wheel visibly turns.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_new_path(cr);
    cairo_move_to(cr, c.x + std::cos(a) * r * 0.8, c.y + std::sin(a) * r * 0.8);
    cairo_line_to(cr, c.x + std::cos(a) * r * 0.93, c.y + std::sin(a) * r * 0.93);
    setColour(cr, tint(ink::tyre, 0.25));
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  circlePath(cr, c.x, c.y, r * 0.58);
  fillShaded(cr, rim, ow * 0.8, yUp);
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI / 2 + i * 2 * M_PI / 5;
    circlePath(cr, c.x + std::cos(a) * r * 0.36, c.y + std::sin(a) * r * 0.36, r * 0.07);
    setColour(cr, ink::darkGrey);
    cairo_fill(cr);
  }
  circlePath(cr, c.x, c.y, r * 0.17);
  fillOutlined(cr, ink::darkGrey, ow * 0.6);
}

Colour rimColour(const VehicleModel& m) { return tint(m.trim, 0.35); }

void drawShapeFull(cairo_t* cr, const VehicleModel& m, const Shape& s) {
  const Colour c = m.paintColour(s.paint);
  const double ow = kVehicleOutline;
  if (s.clipToBody) {
    cairo_save(cr);
    bodyPath(cr, m);
    cairo_clip(cr);
  }
  switch (s.kind) {
    case ShapeKind::Polygon:
      shapePath(cr, s);
      if (s.clipToBody) {
        setColour(cr, c);
        cairo_fill(cr);
      } else {
        fillShaded(cr, c, s.part == Part::Window ? ow * 0.8 : ow, true);
      }
      if (s.part == Part::Window) {
        // A glint across the glass.
        const Pt a = s.pts[0], b = s.pts[s.pts.size() / 2];
        cairo_save(cr);
        shapePath(cr, s);
        cairo_clip(cr);
        cairo_new_path(cr);
        // With four corners, b is the one opposite a. For (360, 420) and (592, 535) span is 115
        // and my is 477.5, so the glint runs from y 362.5 to 592.5 and the clip trims it to the
        // pane.
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2, span = std::fabs(b.y - a.y);
        cairo_move_to(cr, mx - span * 0.5, my - span);
        cairo_line_to(cr, mx - span * 0.15, my - span);
        cairo_line_to(cr, mx + span * 0.35, my + span);
        cairo_line_to(cr, mx, my + span);
        cairo_close_path(cr);
        setColour(cr, withAlpha(ink::white, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    case ShapeKind::Line: thickLine(cr, s.pts, s.size, c, ow * 0.8); break;
    case ShapeKind::Circle:
      shapePath(cr, s);
      if (s.clipToBody) {
        setColour(cr, c);
        cairo_fill(cr);
      } else {
        fillShaded(cr, c, ow * 0.8, true);
      }
      if (s.part == Part::Lamp) {
        circlePath(cr, s.pts[0].x - s.size * 0.3, s.pts[0].y + s.size * 0.3, s.size * 0.28);
        setColour(cr, withAlpha(ink::white, 0.9));
        cairo_fill(cr);
      }
      break;
    case ShapeKind::Wheel:
      // The test on part leaves out a spare, which is a wheel by kind but a detail by part. The
      // clip must end before the tyre is drawn, because the tyre hangs below the body.
      if (m.isCar && s.part == Part::Wheel) {
        // The wheel arch: a dark hollow in the body around the tyre.
        cairo_save(cr);
        bodyPath(cr, m);
        cairo_clip(cr);
        circlePath(cr, s.pts[0].x, s.pts[0].y, s.size * 1.13);
        fillOutlined(cr, ink::darkGrey, ow);
        cairo_restore(cr);
      }
      drawWheelDisc(cr, s.pts[0], s.size, rimColour(m), true);
      break;
  }
  if (s.clipToBody) cairo_restore(cr);
}

}  // namespace

void drawVehicle(cairo_t* cr, const VehicleModel& m, VehicleLook look, Colour colour) {
  cairo_save(cr);
  // The outline look clears the inside of thick lines, so it is drawn on a layer of its own.
  if (look == VehicleLook::Outline) cairo_push_group(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Shape& s : m.shapes) {
    switch (look) {
      case VehicleLook::Full: drawShapeFull(cr, m, s); break;
      case VehicleLook::Silhouette:
        if (s.clipToBody) break;
        shapePath(cr, s);
        setColour(cr, colour);
        if (s.kind == ShapeKind::Line) {
          // The same width as the outer stroke of the outline look, so a line ends at the same
          // edge in both pictures.
          cairo_set_line_width(cr, s.size + 2 * kVehicleOutline);
          cairo_stroke(cr);
        } else {
          cairo_set_line_width(cr, kVehicleOutline);
          cairo_fill_preserve(cr);
          cairo_stroke(cr);
        }
        break;
      case VehicleLook::Outline:
        if (s.clipToBody) break;
        shapePath(cr, s);
        setColour(cr, colour);
        if (s.kind == ShapeKind::Line) {
          // A thick line's outline: its two edges.
          cairo_set_line_width(cr, s.size + 2 * kVehicleOutline);
          cairo_stroke_preserve(cr);
          // CLEAR wipes whatever the group holds under the line's inside, outlines of earlier
          // shapes included. OVER has to be set back afterwards, or the next shape would erase
          // instead of draw.
          cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
          cairo_set_line_width(cr, s.size);
          cairo_stroke(cr);
          cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        } else {
          cairo_set_line_width(cr, kVehicleOutline);
          cairo_stroke(cr);
        }
        break;
    }
  }
  if (look == VehicleLook::Outline) {
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

void drawVehiclePart(cairo_t* cr, const VehicleModel& m, Part part) {
  for (const Shape& s : m.shapes)
    if (s.part == part) drawShapeFull(cr, m, s);
}

void placeOnBase(cairo_t* cr, int w, int h, Pt basePos) {
  cairo_translate(cr, w / 2.0 - basePos.x, h / 2.0 + basePos.y);
  cairo_scale(cr, 1, -1);
}

double fitVehicle(cairo_t* cr, const VehicleModel& m, double x, double y, double w, double h,
                  bool standOnBottom) {
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  // The smaller ratio keeps both sides inside: a 900 by 400 model in a 450 by 300 rectangle gets
  // scale 0.5 and height 200, so it starts 50 below y when centred and 100 when standing. The
  // model needs at least one unclipped shape, or its bounds come back inverted and the scale
  // negative.
  const double scale = std::min(w / (x1 - x0), h / (y1 - y0));
  const double drawnH = (y1 - y0) * scale;
  const double top = standOnBottom ? y + h - drawnH : y + (h - drawnH) / 2;
  // Cairo applies these calls to a point in reverse: the model's top left corner moves to the
  // origin, then it is scaled and flipped, then placed.
  cairo_translate(cr, x + (w - (x1 - x0) * scale) / 2, top);
  cairo_scale(cr, scale, -scale);
  cairo_translate(cr, -x0, -y1);
  return scale;
}

void drawWheel(cairo_t* cr, double cx, double cy, double radius, Colour rim) {
  drawWheelDisc(cr, {cx, cy}, radius, rim, false);
}

}  // namespace artgen
