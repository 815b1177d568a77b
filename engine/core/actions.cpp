/*
 * Builds the actions that run on nodes: timed changes, instant changes, groups that run other
 * actions, and easing. The factory functions wrap file-local classes, so callers hold only
 * ActionRef or IntervalRef. A timed change reads its start values in onStart() and computes each
 * update(t) from them, not from the node's current state, so rounding errors do not pile up.
 * Groups pass dt down through step() and hand the unused rest back up, which keeps chained actions
 * exact across frames. They drive the very objects they were given, so one action object must not
 * sit in two running groups at once.
 */
#include "engine/core/actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"

namespace bw {
namespace {

// --- Timed changes -----------------------------------------------------------------------------

// The way from a to b at t; exactly b at the end (a + (b - a) need not round back to b).
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Changes nothing on the node; the clock kept by IntervalAction is the whole effect.
class Delay : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(float) override {}
};

class MoveTo : public IntervalAction {
 public:
  MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
  void onStart() override { from_ = target_->position(); }
  void update(float t) override { target_->setPosition(lerp(from_, to_, t)); }

 private:
  Vec2 to_, from_;
};

class MoveBy : public IntervalAction {
 public:
  MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
  // The path is fixed here, and each update overwrites the position. Two of these running on one
  // node at once therefore do not add up: the one stepped last wins.
  void onStart() override { from_ = target_->position(); }
  void update(float t) override { target_->setPosition(lerp(from_, from_ + delta_, t)); }

 private:
  Vec2 delta_, from_;
};

class JumpTo : public IntervalAction {
 public:
  JumpTo(double d, Vec2 to, float height, int jumps)
      : IntervalAction(d), to_(to), height_(height), jumps_(std::max(1, jumps)) {}
  void onStart() override { from_ = target_->position(); }
  void update(float t) override {
    // Each jump is a parabola over its own share of the time. With 2 jumps, t = 0.25 gives phase
    // 0.5 and 4 * 0.5 * 0.5 = 1, the full height. At t = 1 the phase is 0, so the node lands
    // exactly on the target.
    float phase = t == 1.0f ? 0 : std::fmod(t * float(jumps_), 1.0f);
    Vec2 p = lerp(from_, to_, t);
    p.y += height_ * 4 * phase * (1 - phase);
    target_->setPosition(p);
  }

 private:
  Vec2 to_, from_;
  float height_;
  int jumps_;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
  void onStart() override {
    fromX_ = target_->scaleX();
    fromY_ = target_->scaleY();
  }
  void update(float t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }

 private:
  float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateTo : public IntervalAction {
 public:
  RotateTo(double d, float degrees, bool relative)
      : IntervalAction(d), amount_(degrees), relative_(relative) {}
  void onStart() override {
    from_ = target_->rotation();
    // A relative turn is resolved at each start, so a repeated one goes on from where the last
    // ended. An absolute turn follows the plain numbers, not the shorter way: from 350 to 10 it
    // turns back by 340 degrees.
    to_ = relative_ ? from_ + amount_ : amount_;
  }
  void update(float t) override { target_->setRotation(lerp(from_, to_, t)); }

 private:
  float amount_, from_ = 0, to_ = 0;
  bool relative_;
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double d, uint8_t to) : IntervalAction(d), to_(to) {}
  void onStart() override { from_ = target_->opacity(); }
  void update(float t) override {
    // An easing curve can push t past 1: fading from 0 to 255 at t = 1.1 gives about 280.
    // Converting that to uint8_t without the clamp would be undefined behaviour.
    float v = std::round(float(from_) + (float(to_) - float(from_)) * t);
    target_->setOpacity(uint8_t(std::clamp(v, 0.0f, 255.0f)));
  }

 private:
  uint8_t to_, from_ = 255;
};

// --- Instant changes ---------------------------------------------------------------------------

class Callback : public InstantAction {
 public:
  explicit Callback(std::function<void()> fn) : fn_(std::move(fn)) {}
  void execute() override {
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

class NodeChange : public InstantAction {
 public:
  explicit NodeChange(std::function<void(Node&)> change) : change_(std::move(change)) {}
  void execute() override { change_(*target_); }

 private:
  std::function<void(Node&)> change_;
};

// --- Composition -------------------------------------------------------------------------------

class Sequence : public Action {
 public:
  // Null entries are dropped, so step() can use each item unchecked. A sequence left empty is done
  // from the beginning and hands back all of dt.
  explicit Sequence(std::vector<ActionRef> items) : items_(std::move(items)) {
    std::erase(items_, nullptr);
    done_ = items_.empty();
  }
  double duration() const override {
    double d = 0;
    for (const auto& a : items_) d += a->duration();
    return d;
  }
  void start(Node* target) override {
    Action::start(target);
    index_ = 0;
    done_ = items_.empty();
    if (!done_) items_[0]->start(target);
  }
  // Runs as many items as fit into dt. With items of 0.3 s and 0.5 s, a step of 0.4 ends the
  // first, which returns 0.1, and the second starts and advances by that 0.1 in the same call. A
  // rest of 0 still steps the next item, so an instant action runs in the frame in which its
  // predecessor ends.
  double step(double dt) override {
    while (!done_) {
      Action* current = items_[index_].get();
      dt = current->step(dt);
      if (stopped_) return 0;  // the node stopped its actions from inside this one
      if (!current->isDone()) return 0;
      done_ = ++index_ == items_.size();
      // An item is started only when its turn comes, so it reads the values the earlier ones left
      // on the node.
      if (!done_) items_[index_]->start(target_);
    }
    return dt;
  }
  void stop() override {
    Action::stop();
    // Only the current item can be running. Once the sequence has finished, index_ equals the size
    // and there is nothing to stop.
    if (index_ < items_.size()) items_[index_]->stop();
  }

 private:
  std::vector<ActionRef> items_;
  size_t index_ = 0;
};

class Spawn : public Action {
 public:
  explicit Spawn(std::vector<ActionRef> items) : items_(std::move(items)) {
    std::erase(items_, nullptr);
    done_ = items_.empty();
  }
  double duration() const override {
    double d = 0;
    for (const auto& a : items_) d = std::max(d, a->duration());
    return d;
  }
  void start(Node* target) override {
    Action::start(target);
    // Every item starts before any is stepped, so all of them read the node's state from before
    // the group changed it.
    for (auto& a : items_) a->start(target);
    done_ = everyItemDone();
  }
  double step(double dt) override {
    double leftover = dt;
    bool allDone = true;
    for (auto& a : items_) {
      if (a->isDone()) continue;
      double rest = a->step(dt);
      if (stopped_) return 0;
      if (a->isDone()) {
        // The smallest rest belongs to the item that ended last. Items of 0.2 s and 0.5 s that
        // both end in a step of 0.6 leave 0.4 and 0.1, and the group returns 0.1. Items done in
        // earlier steps are skipped and do not count.
        leftover = std::min(leftover, rest);
      } else {
        allDone = false;
      }
    }
    done_ = allDone;
    return allDone ? leftover : 0;
  }
  void stop() override {
    Action::stop();
    for (auto& a : items_) a->stop();
  }

 private:
  bool everyItemDone() const {
    return std::all_of(items_.begin(), items_.end(),
                       [](const ActionRef& a) { return a->isDone(); });
  }

  std::vector<ActionRef> items_;
};

class Repeat : public Action {
 public:
  // times == 0 with forever == false: nothing to do.
  Repeat(ActionRef inner, uint32_t times, bool forever)
      : inner_(std::move(inner)), times_(times), forever_(forever) {
    done_ = countReached();
  }
  double duration() const override {
    if (!inner_) return 0;
    return forever_ ? kForever : inner_->duration() * double(times_);
  }
  void start(Node* target) override {
    Action::start(target);
    count_ = 0;
    done_ = countReached();
    if (!done_) inner_->start(target);
  }
  // Spends dt over as many runs as it covers: an inner action of 0.4 s stepped by 1.0 finishes two
  // runs and is 0.2 s into the third. Each new run calls start() again, so relative changes build
  // on the last run.
  double step(double dt) override {
    while (!done_) {
      dt = inner_->step(dt);
      if (stopped_) return 0;
      if (!inner_->isDone()) return 0;
      ++count_;
      done_ = countReached();
      if (done_) break;
      inner_->start(target_);
      // A run that takes no time repeats once a frame, not endlessly within one.
      if (inner_->duration() <= 0) return 0;
    }
    return dt;
  }
  void stop() override {
    Action::stop();
    if (inner_) inner_->stop();
  }

 private:
  // A null inner action counts as finished, so the loop in step() does not meet one. An endless
  // repeat ignores count_, so its wrap-around does no harm.
  bool countReached() const { return !inner_ || (!forever_ && count_ >= times_); }

  ActionRef inner_;
  uint32_t times_;
  bool forever_;
  uint32_t count_ = 0;
};

// --- Easing ------------------------------------------------------------------------------------

class Ease : public IntervalAction {
 public:
  // The base class is initialized before the members, so the duration is read while `inner` still
  // holds the action.
  Ease(IntervalRef inner, std::function<float(float)> curve)
      : IntervalAction(inner ? inner->duration() : 0),
        inner_(std::move(inner)),
        curve_(std::move(curve)) {}
  void onStart() override {
    // Gives the inner action its target and start values. Its own step() is not used afterwards:
    // this class keeps the time and drives the inner update() directly.
    if (inner_) inner_->start(target_);
  }
  void update(float t) override {
    if (inner_) inner_->update(curve_(t));
  }
  void stop() override {
    IntervalAction::stop();
    if (inner_) inner_->stop();
  }

 private:
  IntervalRef inner_;
  std::function<float(float)> curve_;
};

constexpr float kBackOvershoot = 1.70158f;

}  // namespace

IntervalRef delay(float seconds) { return makeRef<Delay>(seconds); }
IntervalRef moveTo(float seconds, Vec2 position) { return makeRef<MoveTo>(seconds, position); }
IntervalRef moveBy(float seconds, Vec2 delta) { return makeRef<MoveBy>(seconds, delta); }
IntervalRef jumpTo(float seconds, Vec2 position, float height, int jumps) {
  return makeRef<JumpTo>(seconds, position, height, jumps);
}
IntervalRef scaleTo(float seconds, float scale) { return makeRef<ScaleTo>(seconds, scale, scale); }
IntervalRef scaleTo(float seconds, float scaleX, float scaleY) {
  return makeRef<ScaleTo>(seconds, scaleX, scaleY);
}
IntervalRef rotateTo(float seconds, float degrees) {
  return makeRef<RotateTo>(seconds, degrees, false);
}
IntervalRef rotateBy(float seconds, float degrees) {
  return makeRef<RotateTo>(seconds, degrees, true);
}
IntervalRef fadeIn(float seconds) { return makeRef<FadeTo>(seconds, 255); }
IntervalRef fadeOut(float seconds) { return makeRef<FadeTo>(seconds, 0); }
IntervalRef fadeTo(float seconds, uint8_t opacity) { return makeRef<FadeTo>(seconds, opacity); }

ActionRef show() {
  return makeRef<NodeChange>([](Node& n) { n.setVisible(true); });
}
ActionRef hide() {
  return makeRef<NodeChange>([](Node& n) { n.setVisible(false); });
}
ActionRef place(Vec2 position) {
  return makeRef<NodeChange>([position](Node& n) { n.setPosition(position); });
}
ActionRef callback(std::function<void()> fn) { return makeRef<Callback>(std::move(fn)); }
ActionRef removeSelf() {
  return makeRef<NodeChange>([](Node& n) { n.removeFromParent(); });
}

ActionRef sequence(std::vector<ActionRef> actions) { return makeRef<Sequence>(std::move(actions)); }
ActionRef spawn(std::vector<ActionRef> actions) { return makeRef<Spawn>(std::move(actions)); }
ActionRef repeat(ActionRef action, uint32_t times) {
  return makeRef<Repeat>(std::move(action), times, false);
}
ActionRef repeatForever(ActionRef action) { return makeRef<Repeat>(std::move(action), 0, true); }

// Dips below 0 before it rises, so the change first backs away from its goal: t = 0.5 gives 0.25 *
// (1.35079 - 1.70158), about -0.088. Returning exactly 1 at the end lets lerp() hit its end value
// exactly.
float backInCurve(float t) {
  if (t >= 1) return 1;
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

// The mirror image of backInCurve(), 1 - backInCurve(1 - t): it shoots past 1 and settles back,
// with about 1.088 at t = 0.5.
float backOutCurve(float t) {
  if (t >= 1) return 1;
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

// A sine wave whose swing grows from 2^-10 to 1. The shift by a quarter period puts a crest at the
// end, so the curve arrives at 1. The period must not be 0, as it is a divisor.
float elasticInCurve(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = period / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period);
}

// The swing dies away around 1 instead: with a period of 0.3, t = 0.15 gives 2^-1.5 * 1 + 1, about
// 1.35.
float elasticOutCurve(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

IntervalRef easeBackIn(IntervalRef action) { return makeRef<Ease>(std::move(action), backInCurve); }
IntervalRef easeBackOut(IntervalRef action) {
  return makeRef<Ease>(std::move(action), backOutCurve);
}
IntervalRef easeElasticIn(IntervalRef action, float period) {
  return makeRef<Ease>(std::move(action), [period](float t) { return elasticInCurve(t, period); });
}
// The period is captured by value because the curve outlives this call.
IntervalRef easeElasticOut(IntervalRef action, float period) {
  return makeRef<Ease>(std::move(action), [period](float t) { return elasticOutCurve(t, period); });
}

}  // namespace bw
