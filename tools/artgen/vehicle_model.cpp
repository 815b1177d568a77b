/*
 * Builds the fixed set of side-view vehicles as ordered lists of flat shapes and answers questions
 * about them: the colour behind a paint, the wheels and the extent. Coordinates are design points
 * with y up, and the vehicles face right. A chained builder appends the shapes, and since drawing
 * follows the list, a part added before the body is hidden where the body overlaps it. Cars are
 * written out one by one, while bikes go through one shared recipe with two hooks for additional
 * parts. The finished list is built on first use and then shared by reference.
 */
#include "tools/artgen/vehicle_model.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Body and Trim are the only paints that differ between vehicles. Each listed paint returns inside
// the switch, so the last return serves only a value outside the list, which gets the body colour.
Colour VehicleModel::paintColour(Paint p) const {
  switch (p) {
    case Paint::Body: return body;
    case Paint::Trim: return trim;
    case Paint::Glass: return ink::glass;
    case Paint::Metal: return ink::grey;
    case Paint::Dark: return ink::darkGrey;
    case Paint::Seat: return Colour{0.25, 0.2, 0.22};
    case Paint::Lamp: return ink::lamp;
    case Paint::TailLamp: return Colour{0.95, 0.2, 0.18};
    case Paint::White: return ink::white;
    case Paint::Red: return ink::red;
    case Paint::Blue: return ink::blue;
  }
  return body;
}

// Both tests are needed: a spare has the wheel kind but belongs to the details, so it is left out
// here and gets no rim or hub in the line art. The order is that of the shape list, where the rear
// wheel comes first.
std::vector<Wheel> VehicleModel::wheels() const {
  std::vector<Wheel> out;
  for (const Shape& s : shapes)
    if (s.part == Part::Wheel && s.kind == ShapeKind::Wheel) out.push_back({s.pts[0], s.size});
  return out;
}

void VehicleModel::bounds(double& x0, double& y0, double& x1, double& y1) const {
  // Starting inverted lets the first point set all four sides. If no unclipped shape has a point,
  // the box stays inverted, with x0 = 1e9 and x1 = -1e9, so check for that before dividing by its
  // width.
  x0 = y0 = 1e9;
  x1 = y1 = -1e9;
  for (const Shape& s : shapes) {
    if (s.clipToBody) continue;  // stays inside the body
    // A polygon's points already mark its edge, so only the outline is added; a circle adds its
    // radius and a line half its width. A wheel at (376, 229) with radius 88 reaches down to 141,
    // less one outline width. Polygon corners count unrounded, so the box can be a little larger
    // than the drawing.
    double grow = kVehicleOutline;
    if (s.kind == ShapeKind::Circle || s.kind == ShapeKind::Wheel) grow += s.size;
    if (s.kind == ShapeKind::Line) grow += s.size / 2;
    for (const Pt& p : s.pts) {
      x0 = std::min(x0, p.x - grow);
      y0 = std::min(y0, p.y - grow);
      x1 = std::max(x1, p.x + grow);
      y1 = std::max(y1, p.y + grow);
    }
  }
}

namespace {

using Pts = std::vector<Pt>;

// Small builders that keep the table below readable.
struct Builder {
  // Append order is paint order, so parts must be added from back to front. The number stored
  // after the points is the corner rounding of a polygon, the radius of a circle or wheel, or the
  // stroke width of a line.
  VehicleModel m;
  Builder(bool isCar, int number, Colour body, Colour trim) {
    m.isCar = isCar;
    m.number = number;
    m.body = body;
    m.trim = trim;
  }
  // With clip set, a polygon is cut to the body, filled without an outline, skipped by the outline
  // and silhouette looks and not counted in the bounds. Leave it off for a part that should appear
  // in the line art.
  Builder& poly(Part part, Paint paint, Pts pts, double round, bool clip = false) {
    m.shapes.push_back({part, ShapeKind::Polygon, paint, std::move(pts), round, clip});
    return *this;
  }
  // Can be called more than once for a body in two pieces: stripes and wheel hollows are clipped
  // to the union of the body polygons.
  Builder& body(Pts pts, double round = 40) {
    return poly(Part::Body, Paint::Body, std::move(pts), round);
  }
  Builder& window(Pts pts) { return poly(Part::Window, Paint::Glass, std::move(pts), 16); }
  Builder& line(Part part, Paint paint, Pts pts, double width) {
    m.shapes.push_back({part, ShapeKind::Line, paint, std::move(pts), width, false});
    return *this;
  }
  Builder& circle(Part part, Paint paint, Pt c, double r, bool clip = false) {
    m.shapes.push_back({part, ShapeKind::Circle, paint, {c}, r, clip});
    return *this;
  }
  Builder& wheel(Pt c, double r) {
    m.shapes.push_back({Part::Wheel, ShapeKind::Wheel, Paint::Trim, {c}, r, false});
    return *this;
  }
  Builder& spare(Pt c, double r) {
    m.shapes.push_back({Part::Detail, ShapeKind::Wheel, Paint::Trim, {c}, r, false});
    return *this;
  }
  Builder& lamp(Pt c, double r) { return circle(Part::Lamp, Paint::Lamp, c, r); }
  Builder& fuelCap(Pt c, double r = 16) { return circle(Part::FuelCap, Paint::Metal, c, r); }
  // A band across the body, clipped to it.
  Builder& stripe(double y0, double y1, Paint paint = Paint::Trim) {
    // The span from 0 to 1400 is wider than the bodies in the tables, so only y0 and y1 matter
    // once the clip has cut the ends. Rounding is 0 so that the band keeps its full height up to
    // the body's edge.
    return poly(Part::Detail, paint, {{0, y0}, {1400, y0}, {1400, y1}, {0, y1}}, 0, true);
  }
  Builder& rect(Part part, Paint paint, double x0, double y0, double x1, double y1,
                double round = 10) {
    return poly(part, paint, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, round);
  }
  Builder& seat(Pts pts) { return poly(Part::Seat, Paint::Seat, std::move(pts), 14); }
  Builder& handlebar(Pts pts) { return line(Part::Handlebar, Paint::Dark, std::move(pts), 16); }
  // A mudguard: an arc over a wheel.
  Builder& mudguard(Pt c, double r, double fromDeg, double toDeg) {
    Pts pts;
    // Thirteen points make twelve straight pieces. Angles run counterclockwise from straight ahead
    // because y is up, so 90 is the top of the wheel. From 40 to 150 each step is about 9.17
    // degrees and the middle point stands at 95.
    for (int i = 0; i <= 12; ++i) {
      const double a = (fromDeg + (toDeg - fromDeg) * i / 12.0) * M_PI / 180;
      pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return line(Part::Detail, Paint::Trim, std::move(pts), 18);
  }
};

// Door line and handle, the small things that make a side view read as a car.
void carDoor(Builder& b, double x, double y0, double y1, double handleX, double handleY) {
  // Neither the line nor the handle is clipped, so the caller must give positions inside the body.
  b.line(Part::Detail, Paint::Dark, {{x, y0}, {x, y1}}, 4);
  // A handle at (560, 372) covers x 538 to 582 and y 365 to 379. The rounding of 7 is half its
  // height, which makes the ends round.
  b.rect(Part::Detail, Paint::Metal, handleX - 22, handleY - 7, handleX + 22, handleY + 7, 7);
}

void bumpers(Builder& b, double rearX, double frontX, double y) {
  // Each bumper is 74 by 50 and sticks out 14 past the x it is given. With rearX 190, frontX 1062
  // and y 180 they cover x 176 to 250 and 1002 to 1076. The overhang counts in the bounds, so it
  // also affects the scale of a fitted picture.
  b.rect(Part::Detail, Paint::Metal, rearX - 14, y - 8, rearX + 60, y + 42, 16);
  b.rect(Part::Detail, Paint::Metal, frontX - 60, y - 8, frontX + 14, y + 42, 16);
}

// Body outlines start at the lower rear corner, go over the roof and end at the lower front, and
// the closing edge is the underside. Wheels must be added after the body, because their dark
// hollow is painted on it and a later body would cover it. Numbers must stay unique among the
// cars, since the lookup returns the first match.
std::vector<VehicleModel> buildCars() {
  std::vector<VehicleModel> cars;

  {  // 1: a red family saloon
    Builder b(true, 1, ink::red, ink::white);
    b.body({{190, 175},
            {185, 330},
            {200, 392},
            {330, 405},
            {455, 555},
            {745, 555},
            {850, 410},
            {1050, 385},
            {1068, 300},
            {1062, 175}});
    b.stripe(300, 318);
    b.window({{360, 420}, {470, 535}, {592, 535}, {592, 420}});
    b.window({{618, 420}, {618, 535}, {735, 535}, {822, 420}});
    carDoor(b, 605, 190, 410, 560, 372);
    bumpers(b, 190, 1062, 180);
    b.rect(Part::Detail, Paint::TailLamp, 190, 330, 222, 378, 10);
    b.lamp({1038, 338}, 22).fuelCap({292, 362});
    b.wheel({376, 229}, 88).wheel({913.6, 228}, 88);
    cars.push_back(b.m);
  }
  {  // 2: a blue hatchback
    Builder b(true, 2, ink::blue, ink::yellow);
    b.body({{255, 195},
            {250, 400},
            {290, 470},
            {335, 560},
            {640, 560},
            {785, 420},
            {985, 395},
            {1002, 300},
            {998, 195}});
    b.stripe(350, 372);
    b.window({{352, 432}, {372, 540}, {490, 540}, {490, 432}});
    b.window({{512, 432}, {512, 540}, {630, 540}, {745, 432}});
    carDoor(b, 500, 210, 420, 455, 390);
    bumpers(b, 255, 998, 200);
    b.rect(Part::Detail, Paint::TailLamp, 252, 360, 282, 420, 10);
    b.lamp({980, 345}, 24).fuelCap({305, 330});
    b.wheel({400, 245}, 78).wheel({850, 245}, 78);
    cars.push_back(b.m);
  }
  {  // 3: a yellow taxi with its roof sign and chequered band
    Builder b(true, 3, ink::yellow, ink::darkGrey);
    // Added before the body: the sign starts at y 520 and the roof is at 535, so in the full look
    // its foot disappears behind the roof and it seems to stand on it.
    b.poly(Part::Detail, Paint::White, {{525, 520}, {525, 575}, {635, 575}, {635, 520}}, 14);
    b.body({{180, 170},
            {176, 320},
            {195, 380},
            {300, 395},
            {420, 535},
            {730, 535},
            {840, 395},
            {1040, 375},
            {1060, 290},
            {1055, 170}});
    // Tiles are 38 wide and alternate between two rows: the first covers x 176 to 214 from y 312,
    // the second 214 to 252 from y 292. The 24 tiles end at x 1088, past the body's front at 1060,
    // and the clip cuts the excess.
    for (int i = 0; i < 24; ++i) {
      const double x = 176 + i * 38, y = (i % 2) ? 292 : 312;
      b.poly(Part::Detail, Paint::Trim, {{x, y}, {x + 38, y}, {x + 38, y + 20}, {x, y + 20}}, 0,
             true);
    }
    b.window({{330, 410}, {432, 515}, {570, 515}, {570, 410}});
    b.window({{595, 410}, {595, 515}, {718, 515}, {808, 410}});
    carDoor(b, 582, 185, 395, 530, 362);
    bumpers(b, 180, 1055, 176);
    b.rect(Part::Detail, Paint::TailLamp, 178, 330, 208, 372, 10);
    b.lamp({1030, 330}, 22).fuelCap({270, 350});
    b.wheel({360, 222}, 82).wheel({890, 222}, 82);
    cars.push_back(b.m);
  }
  {  // 4: a green jeep with a spare wheel and roof rack
    Builder b(true, 4, ink::green, ink::orange);
    // The spare spans x 138 to 262 and the body starts near 212, so in the full look the body,
    // added later, leaves only the rear part of it in view.
    b.spare({200, 350}, 62);
    b.line(Part::Detail, Paint::Metal, {{270, 592}, {630, 592}}, 10);
    b.line(Part::Detail, Paint::Metal, {{300, 575}, {300, 592}}, 8);
    b.line(Part::Detail, Paint::Metal, {{600, 575}, {600, 592}}, 8);
    b.body({{215, 215},
            {212, 470},
            {235, 470},
            {250, 575},
            {650, 575},
            {705, 440},
            {1005, 432},
            {1012, 215}},
           30);
    b.stripe(380, 404);
    b.window({{275, 452}, {285, 552}, {445, 552}, {445, 452}});
    b.window({{470, 452}, {470, 552}, {630, 552}, {672, 452}});
    carDoor(b, 458, 230, 440, 410, 415);
    // This bent bar reaches 33 points ahead of the body's front at 1012 and, being unclipped,
    // widens the bounds.
    b.line(Part::Detail, Paint::Metal, {{1012, 240}, {1045, 240}, {1045, 400}, {1012, 400}}, 14);
    b.rect(Part::Detail, Paint::TailLamp, 212, 300, 240, 352, 8);
    b.lamp({990, 375}, 26).fuelCap({262, 420});
    b.wheel({390, 262}, 95).wheel({860, 262}, 95);
    cars.push_back(b.m);
  }
  {  // 5: an orange sports car with a rear wing
    Builder b(true, 5, ink::orange, ink::white);
    b.line(Part::Detail, Paint::Dark, {{232, 360}, {232, 398}}, 12);
    b.line(Part::Detail, Paint::Dark, {{282, 360}, {282, 398}}, 12);
    // The blade starts at y 395 and the posts end at 398. Added after them, it covers their tops
    // and leaves no gap.
    b.rect(Part::Detail, Paint::Trim, 182, 395, 312, 424, 10);
    b.body({{190, 200},
            {188, 300},
            {215, 360},
            {380, 372},
            {530, 470},
            {690, 470},
            {830, 360},
            {1060, 328},
            {1078, 270},
            {1070, 200}});
    b.stripe(262, 280).stripe(290, 300);
    b.window({{420, 385}, {540, 455}, {680, 455}, {790, 385}});
    carDoor(b, 640, 210, 370, 590, 340);
    b.rect(Part::Detail, Paint::Dark, 176, 196, 1082, 222, 12);
    b.rect(Part::Detail, Paint::TailLamp, 190, 310, 225, 340, 10);
    b.lamp({1048, 300}, 18).fuelCap({335, 340});
    b.wheel({380, 243}, 76).wheel({880, 243}, 76);
    cars.push_back(b.m);
  }
  {  // 6: a round purple bubble car with pink spots
    Builder b(true, 6, ink::purple, ink::pink);
    b.body({{220, 175},
            {218, 330},
            {300, 392},
            {420, 560},
            {700, 560},
            {820, 392},
            {1005, 345},
            {1022, 250},
            {1015, 175}},
           90);
    // The spots are clipped, so they have no outline and are missing from the silhouette and the
    // line art. They come before the windows and wheels, which cover them where they overlap: the
    // spot at (300, 260) loses its edge to the rear wheel.
    for (Pt p :
         {Pt{300, 260}, Pt{520, 330}, Pt{700, 250}, Pt{960, 300}, Pt{470, 220}, Pt{820, 340}})
      b.circle(Part::Detail, Paint::Trim, p, 24, true);
    b.window({{350, 405}, {445, 530}, {552, 530}, {552, 405}});
    b.window({{578, 405}, {578, 530}, {680, 530}, {780, 405}});
    b.line(Part::Detail, Paint::Dark, {{565, 190}, {565, 395}}, 4);
    b.rect(Part::Detail, Paint::Metal, 595, 360, 640, 374, 7);
    bumpers(b, 220, 1015, 180);
    b.lamp({995, 300}, 26).fuelCap({270, 320});
    b.wheel({380, 222}, 80).wheel({860, 222}, 80);
    cars.push_back(b.m);
  }
  {  // 7: a teal lifted pickup truck with big tyres
    Builder b(true, 7, ink::teal, ink::white);
    b.body({{170, 250},
            {168, 440},
            {560, 445},
            {575, 590},
            {780, 590},
            {860, 460},
            {1060, 445},
            {1072, 340},
            {1065, 250}},
           30);
    b.stripe(330, 352);
    b.line(Part::Detail, Paint::Metal, {{180, 446}, {548, 450}}, 12);
    b.line(Part::Detail, Paint::Dark, {{560, 262}, {560, 440}}, 4);
    b.window({{600, 470}, {610, 570}, {770, 570}, {830, 470}});
    carDoor(b, 850, 262, 450, 800, 420);
    b.rect(Part::Detail, Paint::TailLamp, 168, 370, 198, 420, 8);
    b.lamp({1048, 400}, 22).fuelCap({500, 400});
    // The lift comes from these numbers: the tyres reach down to 187, 63 below the body's lower
    // edge at 250, against 34 for the rear wheel of the first car.
    b.wheel({370, 287}, 100).wheel({890, 287}, 100);
    cars.push_back(b.m);
  }
  {  // 8: a tall camper van with a roof box (its jigsaw picture stands 50 points lower)
    Builder b(true, 8, ink::sky, ink::white);
    // The box starts at y 585, below the roof at 600, so the body added after it hides its base.
    b.rect(Part::Detail, Paint::Trim, 270, 585, 700, 632, 18);
    b.body({{180, 175},
            {178, 590},
            {200, 600},
            {820, 600},
            {955, 430},
            {1040, 405},
            {1055, 300},
            {1050, 175}},
           45);
    b.stripe(360, 392);
    b.window({{230, 420}, {230, 555}, {400, 555}, {400, 420}});
    b.window({{430, 420}, {430, 555}, {600, 555}, {600, 420}});
    b.window({{630, 420}, {630, 555}, {800, 555}, {900, 420}});
    carDoor(b, 615, 190, 410, 570, 335);
    bumpers(b, 180, 1050, 178);
    b.rect(Part::Detail, Paint::TailLamp, 178, 300, 210, 350, 10);
    b.lamp({1032, 345}, 22).fuelCap({250, 320});
    b.wheel({360, 222}, 84).wheel({880, 222}, 84);
    cars.push_back(b.m);
  }
  {  // 9: a white police car with a blue band and its lights
    Builder b(true, 9, ink::white, ink::blue);
    // Both lights use fixed paints, so a change of trim does not alter them. They too start below
    // the roof line, 535 against 545, and must stay ahead of the body in the list.
    b.rect(Part::Detail, Paint::Red, 555, 535, 605, 580, 12);
    b.rect(Part::Detail, Paint::Blue, 615, 535, 665, 580, 12);
    b.body({{195, 175},
            {190, 330},
            {210, 395},
            {340, 410},
            {460, 545},
            {760, 545},
            {860, 410},
            {1045, 390},
            {1062, 300},
            {1058, 175}});
    b.stripe(272, 336);
    b.window({{370, 425}, {475, 528}, {598, 528}, {598, 425}});
    b.window({{622, 425}, {622, 528}, {748, 528}, {830, 425}});
    carDoor(b, 610, 190, 415, 560, 370);
    bumpers(b, 195, 1058, 180);
    b.rect(Part::Detail, Paint::TailLamp, 193, 345, 224, 390, 10);
    b.lamp({1040, 350}, 22).fuelCap({290, 370});
    b.wheel({380, 224}, 86).wheel({910, 224}, 86);
    cars.push_back(b.m);
  }
  {  // 10: a lime racing car with wings and a driver's helmet
    Builder b(true, 10, ink::lime, ink::red);
    b.line(Part::Detail, Paint::Dark, {{220, 320}, {220, 390}}, 12);
    b.rect(Part::Detail, Paint::Trim, 172, 380, 300, 412, 10);
    // Only the top of the helmet shows in the full look: it reaches y 460, and the body added
    // later goes up to 430.
    b.circle(Part::Detail, Paint::Trim, {640, 420}, 40);
    b.body({{185, 200},
            {185, 300},
            {300, 330},
            {480, 345},
            {560, 430},
            {700, 430},
            {760, 345},
            {1000, 300},
            {1075, 250},
            {1070, 200}},
           30);
    b.stripe(250, 270, Paint::White);
    b.window({{590, 350}, {612, 408}, {688, 408}, {728, 350}});
    // The number disc, on the side between the wheels.
    b.circle(Part::Detail, Paint::White, {660, 290}, 42);
    // Five tips and five notches make a star, added after the disc so that it lies on it. Neither
    // is clipped, so both keep their outlines in the line art.
    b.poly(Part::Detail, Paint::Trim,
           {{660, 320},
            {670, 300},
            {690, 295},
            {675, 280},
            {680, 260},
            {660, 272},
            {640, 260},
            {645, 280},
            {630, 295},
            {650, 300}},
           2);
    b.rect(Part::Detail, Paint::Trim, 1000, 196, 1085, 226, 10);
    b.lamp({1046, 262}, 16).fuelCap({520, 320});
    b.wheel({360, 243}, 88).wheel({900, 243}, 88);
    cars.push_back(b.m);
  }
  return cars;
}

// The parts every motorbike has, in drawing order: wheels at the back, then the swing arm,
// engine and exhaust, the fork, the body, the seat, the handlebar and the lamp.
struct BikeParts {
  // The bike table fills these members by position, so moving or inserting one shifts the values
  // after it. frame has a default and stands last, which lets an entry leave it off.
  int number;
  Colour body, trim;
  Wheel rear, front;
  // The first engine point is also the front end of the swing arm, so it has to be the lower rear
  // corner and the list may not be empty.
  Pts engine, exhaust;
  Pt forkTop;
  Pts bodyShapes[2];  // second may be empty
  Pts seat;
  Pts bar;
  Pt lamp;
  double lampRadius;
  Pt fuelCap;
  // The frame tube that joins the steering head to the engine and the seat, where the body
  // does not already hold the front and the back together; empty for none.
  Pts frame = {};
};

// extras runs before the frame, fork and body, so its shapes end up behind them. front runs after
// the handlebar and before the lamp, so its shapes cover the body while the lamp still lies on
// top. Either may be null. They are plain function pointers, so a lambda passed here cannot
// capture.
VehicleModel buildBike(const BikeParts& s, void (*extras)(Builder&) = nullptr,
                       void (*front)(Builder&) = nullptr) {
  Builder b(false, s.number, s.body, s.trim);
  b.wheel(s.rear.centre, s.rear.radius).wheel(s.front.centre, s.front.radius);
  // The guard is 18 wide and centred 16 outside the tyre, so before its outline it covers 7 to 25
  // beyond the wheel's radius.
  b.mudguard(s.rear.centre, s.rear.radius + 16, 40, 150);
  b.mudguard(s.front.centre, s.front.radius + 16, 30, 140);
  b.line(Part::Detail, Paint::Metal, {s.rear.centre, s.engine[0]}, 20);
  b.poly(Part::Detail, Paint::Metal, s.engine, 20);
  b.line(Part::Detail, Paint::Metal, s.exhaust, 24);
  if (extras) extras(b);
  // The frame's second point is placed on or close to the fork, which is drawn next and covers the
  // joint. On number 7 the fork goes from (930, 250) to (810, 500) and passes x 834 at y 450,
  // which is the frame's point. If the fork moves, that point must move too.
  if (!s.frame.empty()) b.line(Part::Detail, Paint::Metal, s.frame, 22);
  b.line(Part::Detail, Paint::Metal, {s.front.centre, s.forkTop}, 24);
  for (const Pts& p : s.bodyShapes)
    if (!p.empty()) b.body(p, 30);
  b.seat(s.seat);
  b.handlebar(s.bar);
  if (front) front(b);
  b.lamp(s.lamp, s.lampRadius).fuelCap(s.fuelCap, 14);
  // The swing arm stops at the rear axle, and this dot covers its end: the radius of 10 is half
  // the arm's width of 20.
  b.circle(Part::Detail, Paint::Dark, s.rear.centre, 10);
  return b.m;
}

// Numbers 3, 6, 7 and 9 give two body polygons; the others leave the second empty and buildBike
// skips it. Where the body alone would not join front and back, a frame does so on 3, 4, 7 and 11,
// and a line from the extras hook on 9.
std::vector<VehicleModel> buildBikes() {
  std::vector<VehicleModel> bikes;
  // 1: a red sports bike
  bikes.push_back(buildBike({1,
                             ink::red,
                             ink::darkGrey,
                             {{380.8, 258}, 100},
                             {{898, 266.4}, 100},
                             {{450, 220}, {450, 330}, {640, 330}, {660, 250}, {600, 200}},
                             {{500, 220}, {330, 215}, {250, 250}},
                             {790, 470},
                             {{{270, 380},
                               {300, 430},
                               {470, 420},
                               {560, 470},
                               {760, 480},
                               {800, 430},
                               {700, 340},
                               {540, 320},
                               {420, 335}},
                              {}},
                             {{330, 425}, {345, 455}, {520, 455}, {545, 430}},
                             {{790, 470}, {760, 505}, {715, 510}},
                             {832, 420},
                             24,
                             {640, 478}},
                            nullptr, [](Builder& b) {
                              b.window({{770, 470}, {796, 535}, {826, 528}, {820, 462}});
                            }));
  // 2: a blue scooter with a front shield
  bikes.push_back(buildBike({2,
                             ink::blue,
                             ink::white,
                             {{400, 227}, 72},
                             {{860, 227}, 72},
                             {{460, 200}, {460, 270}, {600, 270}, {600, 200}},
                             {{480, 205}, {320, 200}},
                             {800, 560},
                             {{{255, 270},
                               {250, 385},
                               {300, 430},
                               {560, 430},
                               {590, 300},
                               {720, 300},
                               {760, 520},
                               {800, 545},
                               {835, 520},
                               {830, 300},
                               {866, 262},
                               {780, 250},
                               {330, 250}},
                              {}},
                             {{300, 430}, {310, 462}, {540, 462}, {560, 430}},
                             {{800, 560}, {740, 578}},
                             {830, 450},
                             22,
                             {330, 390}}));
  // 3: an orange chopper with a long fork and tall bars
  bikes.push_back(buildBike(
      {3,
       ink::orange,
       ink::yellow,
       {{360, 262}, 105},
       {{960, 250}, 92},
       {{520, 240}, {480, 380}, {560, 380}, {600, 300}, {640, 380}, {700, 380}, {660, 240}},
       {{560, 250}, {360, 230}, {220, 262}},
       {800, 520},
       {{{560, 400}, {600, 462}, {720, 470}, {790, 430}, {760, 390}, {620, 380}},
        {{250, 330}, {280, 400}, {420, 392}, {432, 330}}},
       {{400, 380}, {420, 408}, {570, 420}, {560, 385}},
       {{800, 520}, {770, 600}, {720, 600}},
       {852, 470},
       26,
       {680, 468},
       {{670, 300}, {826, 470}, {680, 415}, {470, 392}, {360, 262}}}));
  // 4: a green dirt bike, tall, with a number plate
  bikes.push_back(buildBike(
      {4,
       ink::green,
       ink::white,
       {{380, 253}, 98},
       {{890, 253}, 98},
       {{470, 250}, {470, 360}, {640, 360}, {660, 260}, {580, 230}},
       {{520, 360}, {380, 420}, {280, 430}},
       {780, 510},
       {{{300, 440},
         {330, 480},
         {560, 470},
         {690, 520},
         {760, 500},
         {720, 420},
         {600, 380},
         {450, 370},
         {360, 380}},
        {}},
       {{330, 475}, {340, 500}, {600, 498}, {640, 470}},
       {{780, 510}, {750, 540}, {700, 545}},
       {815, 462},
       18,
       {650, 488},
       {{640, 300}, {802, 459}, {700, 470}}},
      nullptr, [](Builder& b) {
        // The lamp at (815, 462) is added after this hook, so it lies on the plate, which in turn
        // covers part of the fork.
        b.poly(Part::Detail, Paint::White, {{780, 415}, {795, 520}, {852, 508}, {832, 405}}, 12);
      }));
  // 5: a yellow delivery scooter with a red box
  bikes.push_back(buildBike({5,
                             ink::yellow,
                             ink::red,
                             {{390, 225}, 70},
                             {{850, 225}, 70},
                             {{450, 195}, {450, 265}, {580, 265}, {580, 195}},
                             {{470, 200}, {300, 195}},
                             {790, 540},
                             {{{260, 266},
                               {255, 370},
                               {300, 420},
                               {540, 420},
                               {570, 300},
                               {700, 300},
                               {735, 500},
                               {790, 520},
                               {815, 500},
                               {815, 300},
                               {856, 258},
                               {770, 246},
                               {320, 246}},
                              {}},
                             {{420, 420}, {430, 450}, {560, 450}, {570, 420}},
                             {{790, 540}, {730, 560}},
                             {815, 430},
                             22,
                             {320, 380}},
                            nullptr, [](Builder& b) {
                              b.rect(Part::Detail, Paint::Trim, 220, 425, 420, 575, 20);
                              // The badge's centre is the middle of the box, (220 + 420) / 2 and
                              // (425 + 575) / 2, so the two have to move together.
                              b.circle(Part::Detail, Paint::White, {320, 500}, 36);
                            }));
  // 6: a white police bike with blue bags and a blue light
  bikes.push_back(buildBike(
      {6,
       ink::white,
       ink::blue,
       {{370, 251}, 96},
       {{900, 251}, 96},
       {{460, 220}, {460, 330}, {640, 330}, {660, 250}, {600, 200}},
       {{500, 220}, {330, 210}, {240, 230}},
       {800, 470},
       {{{280, 370},
         {300, 450},
         {480, 440},
         {560, 480},
         {760, 490},
         {800, 430},
         {720, 350},
         {540, 330},
         {400, 340}},
        {{740, 380}, {765, 500}, {862, 480}, {862, 380}, {800, 340}}},
       {{360, 440}, {370, 470}, {560, 470}, {580, 445}},
       {{800, 470}, {770, 505}, {728, 510}},
       {845, 430},
       24,
       {650, 488}},
      [](Builder& b) {
        // As an extra, the pole goes behind the body. The light spans y 523 to 567 and is added
        // second, so it covers the pole's top at 530.
        b.line(Part::Detail, Paint::Metal, {{300, 440}, {300, 530}}, 10);
        b.circle(Part::Detail, Paint::Blue, {300, 545}, 22);
      },
      [](Builder& b) {
        // The bag has to lie over the body and the rear mudguard, which are already in the list
        // when the front hook runs.
        b.rect(Part::Detail, Paint::Trim, 250, 300, 400, 390, 18);
        b.window({{775, 498}, {795, 590}, {840, 590}, {850, 484}});
      }));
  // 7: a long purple cruiser with twin pipes
  bikes.push_back(
      buildBike({7,
                 ink::purple,
                 ink::pink,
                 {{350, 255}, 100},
                 {{930, 250}, 95},
                 {{500, 230}, {480, 390}, {720, 390}, {700, 230}},
                 {{520, 240}, {250, 230}},
                 {810, 500},
                 {{{560, 420}, {590, 470}, {730, 475}, {790, 440}, {740, 400}, {600, 395}},
                  {{230, 300}, {250, 380}, {330, 395}, {460, 380}, {460, 330}}},
                 {{380, 385}, {400, 412}, {560, 430}, {580, 395}},
                 {{810, 500}, {790, 545}, {740, 550}},
                 {862, 470},
                 28,
                 {700, 478},
                 {{700, 300}, {834, 450}, {700, 425}, {470, 395}, {350, 255}}},
                [](Builder& b) {
                  // The second pipe runs about 45 to 50 points above the one from the exhaust
                  // list, which leaves a gap between their edges at widths of 22 and 24.
                  b.line(Part::Detail, Paint::Metal, {{540, 285}, {250, 280}}, 22);
                }));
  // 8: an orange cafe racer with a round lamp and a humped seat
  bikes.push_back(buildBike(
      {8,
       ink::orange,
       ink::cream,
       {{370, 250}, 95},
       {{890, 250}, 95},
       {{460, 230}, {450, 340}, {660, 340}, {680, 250}, {600, 215}},
       {{520, 240}, {360, 270}, {240, 320}},
       {800, 450},
       {{{280, 400},
         {300, 440},
         {420, 445},
         {560, 470},
         {740, 470},
         {770, 420},
         {690, 360},
         {520, 340},
         {380, 350}},
        {}},
       {{430, 445}, {440, 464}, {540, 468}, {555, 450}},
       {{800, 450}, {755, 438}},
       {838, 410},
       30,
       {650, 476}},
      nullptr, [](Builder& b) {
        b.poly(Part::Detail, Paint::Trim, {{290, 438}, {315, 478}, {425, 476}, {430, 445}}, 16);
        // A stripe added here comes after the seat and would paint over it where they met on the
        // body. The range 395 to 410 stays below the seat, whose lowest point is 445.
        b.stripe(395, 410, Paint::Trim);
      }));
  // 9: a pink moped with a basket
  bikes.push_back(buildBike(
      {9,
       ink::pink,
       ink::cream,
       {{400, 235}, 80},
       {{860, 235}, 80},
       {{500, 210}, {500, 280}, {600, 280}, {610, 220}},
       {{520, 220}, {330, 212}},
       {790, 500},
       {{{330, 300}, {320, 372}, {520, 380}, {540, 300}},
        {{740, 270}, {722, 470}, {780, 490}, {802, 290}}},
       {{360, 380}, {370, 412}, {500, 412}, {512, 380}},
       {{790, 500}, {760, 520}, {720, 515}},
       {880, 442},
       20,
       {420, 365}},
      [](Builder& b) {
        // This floor bar has the body's colour but is a detail, so it does not take part in the
        // body's clip area. Its front end at (760, 300) is hidden by the front body piece, added
        // later.
        b.line(Part::Detail, Paint::Body, {{420, 290}, {560, 300}, {760, 300}}, 26);
      },
      [](Builder& b) {
        // It ends at x 870, behind the lamp, which is added later and starts at 860.
        b.line(Part::Detail, Paint::Metal, {{806, 442}, {870, 442}}, 12);  // the lamp's bracket
        b.poly(Part::Detail, Paint::Trim, {{815, 470}, {828, 545}, {935, 545}, {922, 470}}, 14);
        // The two slats must follow the basket or it would hide them, and they stay within its
        // sloping sides: at y 490 it spans x from about 818 to 925, and the slat runs from 840 to
        // 915.
        b.line(Part::Detail, Paint::Dark, {{840, 490}, {915, 490}}, 4);
        b.line(Part::Detail, Paint::Dark, {{838, 515}, {920, 515}}, 4);
      }));
  // 10: a teal racing bike with a full fairing and a number disc
  bikes.push_back(buildBike({10,
                             ink::teal,
                             ink::yellow,
                             {{360, 251}, 96},
                             {{900, 251}, 96},
                             {{440, 240}, {440, 300}, {560, 300}, {560, 240}},
                             {{420, 260}, {280, 272}},
                             {820, 460},
                             {{{250, 380},
                               {280, 440},
                               {420, 440},
                               {560, 470},
                               {740, 490},
                               {860, 430},
                               {880, 330},
                               {820, 260},
                               {680, 240},
                               {520, 240},
                               {420, 300}},
                              {}},
                             {{300, 440}, {320, 468}, {470, 468}, {490, 445}},
                             {{820, 460}, {780, 470}},
                             {866, 392},
                             22,
                             {640, 478}},
                            nullptr, [](Builder& b) {
                              b.window({{740, 488}, {778, 540}, {848, 520}, {855, 445}});
                              b.circle(Part::Detail, Paint::White, {600, 355}, 55);
                              b.circle(Part::Detail, Paint::Trim, {600, 355}, 30);
                              // Added last, the stripe crosses the lowest 18 points of the white
                              // disc, which spans y 300 to 410. The inner disc starts at 325 and
                              // stays whole.
                              b.stripe(300, 318, Paint::Trim);
                            }));
  // 11: a small lime mini bike
  bikes.push_back(buildBike({11,
                             ink::lime,
                             ink::blue,
                             {{430, 233}, 78},
                             {{820, 233}, 78},
                             {{500, 210}, {500, 300}, {620, 300}, {630, 220}},
                             {{520, 220}, {380, 230}, {330, 262}},
                             {730, 440},
                             {{{370, 320},
                               {380, 380},
                               {520, 380},
                               {600, 420},
                               {700, 420},
                               {720, 380},
                               {650, 320},
                               {480, 300}},
                              {}},
                             {{390, 375}, {400, 405}, {540, 405}, {560, 380}},
                             {{730, 440}, {720, 490}, {680, 495}},
                             {762, 380},
                             20,
                             {640, 424},
                             {{610, 260}, {752, 388}, {680, 400}}},
                            nullptr, [](Builder& b) { b.stripe(340, 356, Paint::Trim); }));
  return bikes;
}

}  // namespace

const std::vector<VehicleModel>& vehicleModels() {
  // Built once on the first call, even with several threads, and not changed afterwards, so
  // references and pointers to the models stay valid; picture callbacks that keep a model pointer
  // rely on this. Cars go in before bikes, which makes car 1 the first entry.
  static const std::vector<VehicleModel> models = [] {
    std::vector<VehicleModel> all = buildCars();
    for (VehicleModel& m : buildBikes()) all.push_back(std::move(m));
    return all;
  }();
  return models;
}

// Searches the list in order. An unknown pair is not an error: it yields the first model, car 1,
// even when a bike was asked for, as with (false, 12). A caller that needs to know must compare
// isCar and number in the result.
const VehicleModel& vehicleModel(bool isCar, int number) {
  for (const VehicleModel& m : vehicleModels())
    if (m.isCar == isCar && m.number == number) return m;
  return vehicleModels().front();
}

}  // namespace artgen
