#pragma once
// The length of one engine frame. Headless runs advance in these fixed frames, and the real-time
// platforms cut real time into them (engine/platform/frame_clock.h), so a run is the same
// whatever the machine.
namespace bw {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace bw
