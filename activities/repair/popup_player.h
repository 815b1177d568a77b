#pragma once
// Players of the repair's three close-ups. Each finds its open close-up in the running tree (by
// class name, waiting a little for it to open), plays it through the test driver's touches only,
// as a child would (waiting for the offered tool, out the close-up's locks and for the dish or
// cable to come to rest), and returns once the close-up has closed and left the tree: then
// `finished` is true. The repair's player calls these when its phases open a close-up.
//
//   PlayResult bulb = playBulbPopup(driver);
//   if (!bulb.finished) return bulb;
#include "activities/player.h"

namespace bw {
class TestDriver;
}

namespace brimwash {

PlayResult playBulbPopup(bw::TestDriver& driver);
PlayResult playBonetPopup(bw::TestDriver& driver);
PlayResult playBatteryPopup(bw::TestDriver& driver);

}  // namespace brimwash
