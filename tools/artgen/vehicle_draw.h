#pragma once
// Drawing the vehicle models: the whole vehicle, its outline only, its silhouette, or one part.
// Models are in design points with y up; the placement helpers set the cairo transform.
#include <cairo.h>

#include "tools/artgen/vehicle_model.h"

namespace artgen {

enum class VehicleLook {
  Full,        // flat colours, soft shade and dark outlines
  Outline,     // the outlines alone, in the given colour
  Silhouette,  // every shape filled flat in the given colour, no outline
};

void drawVehicle(cairo_t* cr, const VehicleModel& m, VehicleLook look = VehicleLook::Full,
                 Colour colour = ink::outline);
// One part (all its shapes) in the full look.
void drawVehiclePart(cairo_t* cr, const VehicleModel& m, Part part);

// Maps the jigsaw's design points onto a canvas of w by h pixels whose centre stands at basePos.
void placeOnBase(cairo_t* cr, int w, int h, Pt basePos);
// Maps the model, scaled to fit, into the canvas rectangle (y down); standing on its bottom edge
// when standOnBottom, else centred. Returns the scale.
double fitVehicle(cairo_t* cr, const VehicleModel& m, double x, double y, double w, double h,
                  bool standOnBottom);

// A wheel alone, centred on (cx, cy) in a y-down canvas (the loading screen's turning wheels).
void drawWheel(cairo_t* cr, double cx, double cy, double radius, Colour rim);

}  // namespace artgen
