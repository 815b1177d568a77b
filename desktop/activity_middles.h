#pragma once
// The middle of each activity, where the demo takes its second shot and the benchmarks time the
// busiest frame: half the pieces placed, half the damage gone, half the body foamed, the gauge
// half full, the vehicle coloured, the road running at speed for 4 s.
namespace bw {
class Node;
}

namespace brimwash {

// Whether the activity whose layer this is has come to its middle; false for any other screen.
// Asked once a frame: the race counts its running frames.
bool isActivityHalfway(bw::Node& layer);

}  // namespace brimwash
