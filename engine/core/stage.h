#pragma once
// The engine: the running scene, the frame loop, the game clock, screen fitting and input.
//
// Time enters only through advance(dt). One frame does, in order:
//   1. frame hook (the platform's per-frame work), trace time set to the frames' total time;
//   2. scheduler: update() and timers of the running scene's nodes (unless the clock is paused);
//   3. actions of the running scene's nodes (unless the clock is paused);
//   4. scene change: a pending replaceScene takes effect, a fade moves on;
//   5. draw pass (the platform's draw callback).
// Touches and keys are dispatched when the platform delivers them, between frames.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/screen_fit.h"

namespace bw {

class Stage {
 public:
  static Stage& instance();

  // Back to a fresh engine: no scene, clock running, loop running, counters at 0, default view
  // and design size (1300 x 768), no hooks, empty texture store, logOnce keys forgotten.
  void reset();

  // --- Scenes --------------------------------------------------------------------------------
  // Starts the first scene now.
  void startScene(RefPtr<Scene> scene);
  // Replaces the running scene at the scene-change step of the current frame (of the next one
  // when called between frames; at once when no scene is running). The old scene's actions, schedules and listeners end.
  void replaceScene(RefPtr<Scene> scene);
  // Fade through black: the old scene fades to black over the first half, the new one takes
  // over at the half (it starts to update then) and fades in over the second half. No touches
  // or keys reach either scene until the fade has ended.
  void replaceScene(RefPtr<Scene> scene, float fadeSeconds);
  Scene* runningScene() const { return running_.get(); }
  bool isInTransition() const { return fade_.active; }
  // Opacity (0 to 255) of the black veil the draw pass lays over the scene during a fade.
  uint8_t fadeVeilOpacity() const;

  // --- Time ----------------------------------------------------------------------------------
  // Runs one frame of dt seconds (nothing at all while the frame loop is stopped).
  void advance(double dt);
  // Runs n frames of kFrameSeconds.
  void advanceFrames(int n);

  // The host's Pause / Resume around its ad activity: actions and schedules stop advancing;
  // frames, drawing and input go on. Safe to call from any thread.
  void pauseGameClock() { clockPaused_.store(true); }
  void resumeGameClock() { clockPaused_.store(false); }
  bool isGameClockPaused() const { return clockPaused_.load(); }

  // Background / foreground: while stopped advance() does nothing (no frames, no drawing).
  void stopFrameLoop() { loopRunning_.store(false); }
  void startFrameLoop() { loopRunning_.store(true); }
  bool isFrameLoopRunning() const { return loopRunning_.load(); }

  // Frames advanced and their total seconds (paused-clock frames included).
  uint64_t frameCount() const { return frames_; }
  double totalTime() const { return totalTime_; }
  // Ticks of the game clock (frames with the clock running).
  uint64_t clockTick() const { return tick_; }

  // The platform's per-frame work (audio clock, ...), run first in each frame with its dt.
  void setFrameHook(std::function<void(double dt)> hook) { frameHook_ = std::move(hook); }
  // The draw pass, run last in each frame.
  void setDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }
  // Work that must follow every frame, paused game clock or not (a stand-in host delivering its
  // callbacks), run after the scene change and before drawing. Returns an id for removal.
  int addFrameObserver(std::function<void()> observer);
  void removeFrameObserver(int id);

  // --- Screen --------------------------------------------------------------------------------
  void setViewSize(float widthPixels, float heightPixels);
  Size viewSize() const { return fit_.viewSize; }
  void setDesignResolution(float width, float height, FitPolicy policy);
  // The design size in use (the size new layers and scenes take).
  Size designSize() const { return fit_.visibleSize; }
  Size visibleSize() const { return fit_.visibleSize; }
  Vec2 visibleBottomLeft() const { return fit_.visibleBottomLeft; }
  const ScreenFit& screenFit() const { return fit_; }
  Vec2 viewToWorld(Vec2 viewPixel) const { return fit_.viewToWorld(viewPixel); }
  Vec2 worldToView(Vec2 worldPoint) const { return fit_.worldToView(worldPoint); }

  // --- Input ---------------------------------------------------------------------------------
  // A touch in view pixels; `id` tells fingers apart. A Began for a finger whose touch is still
  // in progress (its up was lost) cancels that touch to its claimers first. A position that
  // is not finite is dropped with a log line.
  void dispatchTouch(TouchPhase phase, int id, float viewX, float viewY);
  // Ends every touch in progress with a cancel to its claimers: the app leaving the screen
  // calls it, so no screen keeps holding something for a finger that has gone.
  void cancelAllTouches();
  void dispatchKeyPressed(KeyCode key);
  void dispatchKeyReleased(KeyCode key);
  // Touch listeners of the running scene in the order they hear a new touch (top first).
  std::vector<TouchListener*> touchListenersInOrder();

  // Keeps a node that just left the tree alive until the frame pass or input dispatch now
  // calling into the game returns (so a callback may remove its own node, or its node's parent,
  // and go on using it). Outside such a call the node is let go at once.
  void holdUntilCallsReturn(RefPtr<Node> node);

 private:
  // Marks a stretch that calls into the game; the outermost one frees what was held meanwhile.
  class CallScope {
   public:
    explicit CallScope(Stage& d) : d_(d) { ++d_.callDepth_; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    Stage& d_;
  };

  Stage() = default;
  void setRunning(RefPtr<Scene> scene);
  void endRunning();
  void changeScene(double dt, bool clockRunning);
  void dispatchKey(KeyCode key, bool pressed);
  // Moves (world given) or ends a touch in progress; an ending without a world point keeps the
  // touch's last place.
  void endTouch(TouchPhase phase, int id, const Vec2* world, const Vec2* view = nullptr);
  // Lists the running scene's nodes with schedules and with actions, in draw order; the tree
  // is walked again only when it or a node's work changed since the last frame.
  void collectWork();
  void refreshListenerOrder();

  RefPtr<Scene> running_;
  RefPtr<Scene> pending_;
  struct Fade {
    bool active = false;
    bool swapped = false;
    double duration = 0;
    double elapsed = 0;
    RefPtr<Scene> next;
  } fade_;

  std::atomic<bool> clockPaused_{false};
  std::atomic<bool> loopRunning_{true};
  uint64_t frames_ = 0;
  double totalTime_ = 0;
  uint64_t tick_ = 0;
  std::function<void(double)> frameHook_;
  std::function<void()> draw_;
  std::map<int, std::function<void()>> frameObservers_;
  int nextObserverId_ = 1;

  ScreenFit fit_;

  struct TouchState {
    Touch touch;
    std::vector<RefPtr<TouchListener>> claimedBy;
  };
  std::map<int, TouchState> touches_;
  std::vector<RefPtr<TouchListener>> touchOrder_;
  std::vector<RefPtr<KeyListener>> keyOrder_;
  uint64_t orderRevision_ = ~0ull;
  int callDepth_ = 0;
  std::vector<RefPtr<Node>> held_;
  // The frame's work lists, kept between frames for their capacity.
  std::vector<RefPtr<Node>> scheduled_;
  std::vector<RefPtr<Node>> acting_;
  // The last walk's finds, reused while no node has joined, left or moved in the tree and none
  // has gained or lost work (every removal moves the tree's revision, so none of these dangles
  // while both revisions stand).
  std::vector<Node*> foundScheduled_;
  std::vector<Node*> foundActing_;
  uint64_t foundTreeRevision_ = ~0ull;
  uint64_t foundWorkRevision_ = ~0ull;
};

}  // namespace bw
