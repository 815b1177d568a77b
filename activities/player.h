#pragma once
// What a player hands back: a player plays the running activity to its end through the test
// driver's touches, as a child would, and says whether it got there.
//
// Players are for tests, the demo and scripts; the shipped game never links them.
#include <string>

namespace bw {
class TestDriver;
}

namespace brimwash {

struct PlayResult {
  bool finished = false;  // the settings panel's next button shows
  std::string failure;    // why it stopped early, in one line; empty when finished
};

// Plays the screen now running to its end.
using Player = PlayResult (*)(bw::TestDriver& driver);

}  // namespace brimwash
