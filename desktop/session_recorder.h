#pragma once
// Writes a window session as a script of the runner's format (docs/scripts.md): the surface and
// seed, the launch, then every touch, back key and trip to the background with the frames that
// ran before it as a `wait`. Played with `brimwash --headless --script`, it repeats the session
// frame for frame. It hears what entered the platform (Platform::observeInput): touches in view
// pixels, written as the world points the game heard, which a script's touch gives it again.
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/platform/platform.h"

namespace brimwash {

class SessionRecorder : public bw::InputObserver {
 public:
  explicit SessionRecorder(std::ostream& out) : out_(out) {}

  // The lines before and at the launch.
  void start(int surfaceWidth, int surfaceHeight, uint64_t seed);
  // `n` more frames ran since the last line.
  void framesPassed(uint64_t n) override { pendingFrames_ += n; }
  // A touch at a view pixel of the running engine, written as its world point.
  void touched(bw::TouchPhase phase, int finger, bw::Vec2 viewPixel) override;
  // A touch at a world design point (what the driver takes and the script holds).
  void touch(bw::TouchPhase phase, bw::Vec2 world, int finger = 0);
  void back() override { line("back"); }
  void background() override { line("background"); }
  void foreground() override { line("foreground"); }
  // The frames since the last input, so the replay ends where the session did.
  void finish();

  // How a number of frames is written as `wait` seconds: exact for round(S × 60).
  static std::string secondsOf(uint64_t frames);
  // A coordinate, in the fewest digits that read back as the same float.
  static std::string pointOf(float value);

 private:
  void line(const std::string& text);
  void flushWait();

  std::ostream& out_;
  uint64_t pendingFrames_ = 0;
};

}  // namespace brimwash
