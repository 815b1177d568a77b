#pragma once
// Frame animation: an action that shows pictures one after another on a sprite, each for the
// same time. Picture k (from 0) shows from k * secondsPerFrame after the start; the action lasts
// count * secondsPerFrame and ends on the last picture. Repeat it with the core's repeat or
// repeatForever: each round starts again on the first picture.
//
//   dragTool->runAction(repeatForever(animateFrames({"C_PanelItem1.png", "C_PanelItem1_1.png"}, 0.3f)));
//
// Pictures load like Sprite::setImage: a missing one shows an empty sprite for its turn, with
// one log line naming it. Run on a node that is not a sprite, the action only keeps time (and
// logs once).
#include <string>
#include <vector>

#include "engine/core/actions.h"

namespace bw {

IntervalRef animateFrames(std::vector<std::string> imageFiles, float secondsPerFrame);

}  // namespace bw
