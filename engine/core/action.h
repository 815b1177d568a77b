#pragma once
// The action system: timed changes run on a node (node->runAction). Time is passed down by
// step(dt); an action that finishes within a step hands back the part of dt it did not use, so
// a sequence starts its next action at the exact moment the previous one ended.
//
// An action runs on one node at a time. A new action starts (and reads its start values from the
// node) when it is run; it first advances in the frame after the one it was started in.
#include <cstdint>
#include <limits>

#include "engine/core/ref.h"

namespace bw {

class Node;

class Action : public RefCounted {
 public:
  // Duration of an action that never ends.
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  // Seconds from start to end (0 for instant actions).
  virtual double duration() const = 0;

  // Begins (or restarts) the action on `target`: resets its clock and reads start values.
  virtual void start(Node* target);
  // Advances by dt seconds; returns the part of dt left over once the action is done (0 while
  // it still runs).
  virtual double step(double dt) = 0;
  // Finished (an endless action never is). A flag each kind keeps up to date as it steps, so
  // the frame's action pass reads it without a call.
  bool isDone() const { return done_; }
  // Ends the action where it is (composites stop their running parts too).
  virtual void stop();

  bool isStopped() const { return stopped_; }
  Node* target() const { return target_; }

  // A tag to find or stop the action by.
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // The game-clock tick in which the action was run on its node (set by Node::runAction).
  uint64_t startTick = 0;

 protected:
  Node* target_ = nullptr;
  bool stopped_ = false;
  bool done_ = false;
  int tag_ = -1;
};

// An action over a fixed time. Subclasses implement update(t) with t from 0 to 1; easing and
// the game's own timed node types (progress bars, frame animation) derive from it.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double duration);

  double duration() const override { return duration_; }
  void start(Node* target) override;
  double step(double dt) override;
  double elapsed() const { return elapsed_; }

  // Sets the node to the state at fraction t of the way (t in [0, 1]; easing may overshoot).
  virtual void update(float t) = 0;

 protected:
  // Called once by start(), after the target is set: read the start values here.
  virtual void onStart() {}

 private:
  double duration_;
  double elapsed_ = 0;
};

// An action that does its work at once (show, hide, place, callback, remove self).
class InstantAction : public Action {
 public:
  double duration() const override { return 0; }
  void start(Node* target) override;
  double step(double dt) override;

 protected:
  virtual void execute() = 0;
};

}  // namespace bw
