#pragma once
// The filling station's pictures: the station, its pumps, the nozzle and the hose, the fuel
// gauge, and for every vehicle its side view with its own fuel cap on the table's cap point and
// its front tyre under the table's valve point.
//
// A vehicle is drawn from its model, scaled evenly, so that its front tyre touches the ground
// kValveAboveGround below the valve point; of the believable sizes, the scale is the one nearest
// to bringing the model's fuel cap to the cap point's height that puts the cap point on the
// body's paint. The cap is then drawn on the cap point itself (where no size puts it on the paint,
// a filler neck joins it to the body), and the valve stem on the front tyre where the air hose's
// working end comes to rest.
#include "activities/fuel/fuel_table.h"
#include "tools/artgen/draw.h"

namespace artgen {

// How a vehicle's model maps onto the station layer: layer = contact + scale * (model - modelContact).
struct FuelPlacement {
  double scale = 1;
  Pt modelContact;  // the model's front tyre's lowest point
  Pt contact;       // where it touches the ground in the layer

  Pt toLayer(Pt model) const {
    return {contact.x + scale * (model.x - modelContact.x),
            contact.y + scale * (model.y - modelContact.y)};
  }
};

FuelPlacement fuelPlacement(const FuelRow& row);

// Where the air hose's working end rests on the valve (layer points), as the screen moves it.
Pt hoseRestPoint(const FuelRow& row);

// A vehicle keeps this far from the layer's left edge (a 4:3 screen's) and below this height,
// under the pumps' heads, which stand at (483, 487) and (913, 487) behind it.
inline constexpr double kStationLeft = 12;
inline constexpr double kVehicleTop = 500;

// The vehicle's bottom centre in the layer, where its picture is anchored.
inline constexpr Pt kCarStand{537, 30};
inline constexpr Pt kBikeStand{555, 30};

// The nozzle and the hose: their working ends are at their anchors, the finger 200 points to
// the right of it (and the nozzle's 100 points above).
inline constexpr int kNozzleWidth = 300, kNozzleHeight = 190;
inline constexpr int kHoseWidth = 320, kHoseHeight = 120;
// The cap pictures, centred on the cap point.
inline constexpr int kCapSize = 76;

}  // namespace artgen
