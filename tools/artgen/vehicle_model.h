#pragma once
// The vehicle models: one per car (1 to 10) and motorbike (1 to 11), as data. Every picture of a
// vehicle on every screen is drawn from its model, so a vehicle looks the same everywhere.
//
// A model is an ordered list of shapes (back to front) in design points with y up, placed as
// the jigsaw shows the vehicle: its base picture centred at the vehicle's jigsaw base position.
// Each shape belongs to one part (body, wheel, window, lamp, ...) so a picture can draw the
// whole vehicle, its outline only, or a single part.
#include <vector>

#include "tools/artgen/draw.h"

namespace artgen {

enum class Part { Body, Window, Wheel, Lamp, FuelCap, Seat, Handlebar, Detail };

enum class ShapeKind {
  Polygon,  // pts: the corners, rounded by `size`
  Line,     // pts: a thick line with round ends, `size` wide
  Circle,   // pts[0]: the centre, `size`: the radius
  Wheel,    // a tyre with rim and hub, pts[0] centre, `size` radius
};

// Which of the vehicle's colours a shape takes.
enum class Paint { Body, Trim, Glass, Metal, Dark, Seat, Lamp, TailLamp, White, Red, Blue };

struct Shape {
  Part part = Part::Body;
  ShapeKind kind = ShapeKind::Polygon;
  Paint paint = Paint::Body;
  std::vector<Pt> pts;
  double size = 0;
  bool clipToBody = false;  // stripes and patterns stay inside the body shapes
};

struct Wheel {
  Pt centre;
  double radius = 0;
};

struct VehicleModel {
  bool isCar = true;
  int number = 0;
  Colour body, trim;
  std::vector<Shape> shapes;

  Colour paintColour(Paint p) const;
  // The road wheels, rear then front (spare wheels are details).
  std::vector<Wheel> wheels() const;
  // Bounding box of every shape, outlines included: {x0, y0, x1, y1}, y up.
  void bounds(double& x0, double& y0, double& x1, double& y1) const;
};

// All 21 models: cars 1 to 10, then motorbikes 1 to 11.
const std::vector<VehicleModel>& vehicleModels();
// The model of car or motorbike `number`; numbers outside the set give car 1's.
const VehicleModel& vehicleModel(bool isCar, int number);

// The outline width of the vehicle pictures, in design points.
inline constexpr double kVehicleOutline = 7.0;

}  // namespace artgen
