#pragma once
// Which pictures each screen loads, learnt while it runs: a screen's list is the names it asked
// of the texture store from its making until the next screen was made, for the vehicle chosen
// when it was made (a screen's pictures follow the vehicle). The lists are what the picture
// loader is asked for before a screen starts, so from a screen's second visit on (with that
// vehicle) its first frame finds its pictures decoded and uploaded. A fresh engine forgets them.
// Before a first visit the screen's own tables give the list (a screen's pictureNames()).
#include <string>
#include <vector>

namespace brimwash {

// Called by makeScene around a screen's creation: what its init loads is recorded, then filed
// under its class once that is known; what it loads later while it runs joins the same list.
void beginScreenPictures();
void nameScreenPictures(const std::string& screen);

// A vehicle a screen's pictures are for: car or motorbike, and its number.
struct VehicleKey {
  bool isCar;
  int number;
};
// The vehicle chosen now (isCarLevelScreen, WhichCar or WhichBike).
VehicleKey chosenVehicle();

// The pictures recorded for a screen with the vehicle, in the order first asked; empty before
// its first visit with it.
std::vector<std::string> screenPictures(const std::string& screen,
                                        VehicleKey vehicle = chosenVehicle());

// Asks the picture loader to get a screen's pictures ready while the running one shows: those
// recorded for `vehicle`, or before the first visit `fromTables` (what the screen's own tables
// say it loads); and to keep `alsoKeep` (pictures of a screen that comes back after it, or one
// the running screen needs later) uploaded meanwhile, those first.
void prefetchScreen(const std::string& screen, const std::vector<std::string>& fromTables,
                    const std::vector<std::string>& alsoKeep = {},
                    VehicleKey vehicle = chosenVehicle());

}  // namespace brimwash
