#pragma once
// The headless platform: what a device gives the engine, without a window. A view of a fixed
// size in pixels, the asset and writable directories, the recording audio, the settings store,
// and a frame loop that advances in fixed frames of 1/60 s.
//
// Time here is the script's time: every advanced frame counts, also while the app is in the
// background. Each frame sets the trace time and the audio clock, then runs one engine frame
// unless the app has stopped the engine's frame loop (Stage::stopFrameLoop).
#include <cstdint>
#include <functional>
#include <string>

namespace bw {

struct HeadlessConfig {
  int viewWidth = 1300;    // the device surface, in pixels
  int viewHeight = 768;
  std::string assetsDir;   // searched for pictures, sounds and particle files ("" for none)
  std::string dataDir;     // the writable directory (must exist or be creatable)
};

class HeadlessPlatform {
 public:
  // Sets up a fresh engine for one run (see engine/README.md for what a reset clears).
  explicit HeadlessPlatform(const HeadlessConfig& config);
  // Leaves a fresh engine behind, so the next run starts clean.
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // Runs n frames of script time.
  void advanceFrames(uint64_t n);
  // Frames and seconds of script time since the platform started (launch).
  uint64_t frames() const { return frames_; }
  double seconds() const;
  // Engine frames actually run (frames outside the background).
  uint64_t engineFrames() const { return engineFrames_; }

  // Called after each frame, run or not (the test driver watches for scene changes here).
  void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

  static constexpr double kFrameSeconds = 1.0 / 60.0;

 private:
  void setClock();

  uint64_t frames_ = 0;
  uint64_t engineFrames_ = 0;
  std::function<void()> afterFrame_;
};

}  // namespace bw
