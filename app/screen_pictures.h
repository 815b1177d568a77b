#pragma once
// Which pictures each screen loads, learnt while it runs: a screen's list is the names it asked
// of the texture store from its making until the next screen was made, for the vehicle chosen
// when it was made (a screen's pictures follow the vehicle). The lists are what the picture
// loader is asked for before a screen starts, so from a screen's second visit on (with that
// vehicle) its first frame finds its pictures decoded and uploaded. A fresh engine forgets them.
#include <string>
#include <vector>

namespace brimwash {

// Called by makeScene around a screen's creation: what its init loads is recorded, then filed
// under its class once that is known; what it loads later while it runs joins the same list.
void beginScreenPictures();
void nameScreenPictures(const std::string& screen);

// The pictures recorded for a screen with the vehicle chosen now, in the order first asked;
// empty before its first visit.
std::vector<std::string> screenPictures(const std::string& screen);

// Asks the picture loader to get a screen's recorded pictures ready while the running one shows,
// and to keep `alsoKeep` (pictures of a screen that comes back after it) uploaded meanwhile.
void prefetchScreen(const std::string& screen, const std::vector<std::string>& alsoKeep = {});

}  // namespace brimwash
