/*
 * Maps the action's elapsed time to an index into a list of picture files and sets that picture on
 * the target sprite. onStart() finds the sprite and shows the first file; update() then changes
 * the picture when the index does.
 */
#include "engine/widgets/frame_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/sprite.h"

namespace bw {
namespace {

// Frame boundaries are sums of frame times; this much short of one counts as reaching it.
constexpr double kEpsilon = 1e-6;

class FrameAnimation : public IntervalAction {
 public:
  FrameAnimation(std::vector<std::string> files, float secondsPerFrame)
      : IntervalAction(double(std::max(0.0f, secondsPerFrame)) * double(files.size())),
        files_(std::move(files)),
        frameSeconds_(std::max(0.0f, secondsPerFrame)) {}

  void onStart() override {
    sprite_ = dynamic_cast<Sprite*>(target_);
    if (sprite_ == nullptr)
      logOnce("frames-on-other", "a frame animation ran on a node that is not a sprite");
    // An index past the end matches no frame, so show(0) sets the first picture on every round.
    shown_ = files_.size();
    show(0);
  }

  void update(float t) override {
    if (files_.empty()) return;
    size_t frame = files_.size() - 1;
    if (t < 1.0f && frameSeconds_ > 0)
      frame = std::min(frame, size_t(std::floor((elapsed() + kEpsilon) / frameSeconds_)));
    show(frame);
  }

 private:
  void show(size_t frame) {
    if (sprite_ == nullptr || frame >= files_.size() || frame == shown_) return;
    shown_ = frame;
    sprite_->setImage(files_[frame]);
  }

  std::vector<std::string> files_;
  float frameSeconds_;
  Sprite* sprite_ = nullptr;
  size_t shown_ = 0;
};

}  // namespace

IntervalRef animateFrames(std::vector<std::string> imageFiles, float secondsPerFrame) {
  return makeRef<FrameAnimation>(std::move(imageFiles), secondsPerFrame);
}

}  // namespace bw
