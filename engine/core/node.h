#pragma once
// The scene graph. A Node has a place (position, anchor, content size, scale, rotation), a look
// (visibility, opacity, colour), an identity (tag, name, type and class names) and children,
// which it owns. Siblings are drawn by local z-order, then in the order they were added (a
// change of z-order counts as a new arrival); the node drawn last is on top and hears touches
// first.
//
// Removing a node (with cleanup, the default) ends its actions, schedules and listeners and those
// of its whole subtree. A node removed from inside a callback (its own action, timer or listener,
// or another node's) stays alive until that callback has returned.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/timer.h"

namespace bw {

class Scene;

class Node : public RefCounted {
 public:
  static RefPtr<Node> create();
  Node();

  // The game's two-phase creation: construct, then init(); false means the node is unusable.
  virtual bool init() { return true; }

  // The engine type ("Node", "Sprite", "Layer", ...), for the trace's tree dump.
  virtual const char* typeName() const { return "Node"; }
  // The game class ("MainScreen"), empty when none. Set it or override it.
  virtual std::string className() const { return className_; }
  void setClassName(std::string name) { className_ = std::move(name); }

  // --- Place -----------------------------------------------------------------------------
  Vec2 position() const { return position_; }
  float positionX() const { return position_.x; }
  float positionY() const { return position_.y; }
  void setPosition(Vec2 p) {
    position_ = p;
    placeChanged();
  }
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  void setPositionX(float x) {
    position_.x = x;
    placeChanged();
  }
  void setPositionY(float y) {
    position_.y = y;
    placeChanged();
  }

  // Anchor as a fraction of the content size: (0.5, 0.5) is the centre. The anchor sits on the
  // position and is the pivot of scale and rotation. Plain nodes start at (0, 0); sprites,
  // layers and scenes at the centre.
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    placeChanged();
  }
  // Anchor in content points.
  Vec2 anchorOffset() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  // Layers and scenes: the anchor is only the pivot and the position places the bottom-left
  // corner (so a full-screen layer at (0, 0) covers the screen, and scales about its centre).
  bool anchorIsPivotOnly() const { return pivotOnly_; }
  void setAnchorIsPivotOnly(bool pivotOnly) {
    pivotOnly_ = pivotOnly;
    placeChanged();
  }

  Size contentSize() const { return size_; }
  virtual void setContentSize(Size size) {
    size_ = size;
    placeChanged();
  }

  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // The x scale (the two are the same unless set apart).
  float scale() const { return scaleX_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    placeChanged();
  }
  void setScaleX(float sx) {
    scaleX_ = sx;
    placeChanged();
  }
  void setScaleY(float sy) {
    scaleY_ = sy;
    placeChanged();
  }

  // Degrees; positive turns clockwise on screen.
  float rotation() const { return rotation_; }
  void setRotation(float degrees) {
    rotation_ = degrees;
    placeChanged();
  }

  // --- Look --------------------------------------------------------------------------------
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

  // 0 (transparent) to 255. A node's opacity is its own: it does not reach its children unless
  // the node passes it on (then a child shows its opacity times the parent's displayed one / 255).
  uint8_t opacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  bool passesOpacityToChildren() const { return passOpacity_; }
  void setPassesOpacityToChildren(bool pass) { passOpacity_ = pass; }
  // The opacity the draw pass uses.
  uint8_t displayedOpacity() const;

  // Tint multiplied into the picture (white: none). Like opacity, it passes to children only when asked.
  Color3 color() const { return color_; }
  virtual void setColor(Color3 color) { color_ = color; }
  bool passesColorToChildren() const { return passColor_; }
  void setPassesColorToChildren(bool pass) { passColor_ = pass; }
  Color3 displayedColor() const;

  // --- Identity ----------------------------------------------------------------------------
  static constexpr int kNoTag = -1;
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // --- Tree ----------------------------------------------------------------------------------
  Node* parent() const { return parent_; }
  // Children in draw order (z-order, then arrival).
  const std::vector<RefPtr<Node>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }

  int localZOrder() const { return z_; }
  void setLocalZOrder(int z);

  // Adds a child (which must have no parent). Adding to a node of the running scene starts it.
  void addChild(RefPtr<Node> child);
  void addChild(RefPtr<Node> child, int z);
  void addChild(RefPtr<Node> child, int z, int tag);
  void addChild(RefPtr<Node> child, int z, std::string name);

  // Removes a child; with cleanup its (and its subtree's) actions, schedules and listeners end.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  // Direct children by tag or name (the first in draw order), or null.
  Node* childByTag(int tag) const;
  Node* childByName(const std::string& name) const;
  // The first match in the subtree (depth first, draw order; not the node itself), or null.
  Node* findByTag(int tag) const;
  Node* findByName(const std::string& name) const;

  // The scene this node is in (null if not under a scene).
  Scene* scene() const;
  // In the running scene: its actions, schedules and listeners are live.
  bool isRunning() const { return running_; }
  // Called when the node has joined, or has just left, the running scene (before its children).
  virtual void onEnter() {}
  virtual void onExit() {}
  // Ends actions, schedules and listeners of this node and its subtree.
  void cleanup();

  // --- Space ---------------------------------------------------------------------------------
  // Local (content) space to the parent's space. Kept between frames and worked out again only
  // after the node's place changes, so a still node costs no trigonometry.
  const Transform2D& localToParentTransform() const;
  // Local space to world space (the scene's space: design points, origin bottom left). Kept
  // too, until the node or one of its ancestors moves or the node changes parent.
  const Transform2D& localToWorldTransform() const;
  Transform2D worldToNodeTransform() const;
  Vec2 localToWorld(Vec2 local) const;
  Vec2 worldToLocal(Vec2 world) const;
  // Where the anchor point is in world space.
  Vec2 anchorWorldPosition() const;
  // The content rectangle after position, anchor, scale and rotation, in the parent's space
  // (the axis-aligned box around the turned rectangle). Empty for a node scaled to 0.
  Rect boundingBox() const;

  // --- Actions -------------------------------------------------------------------------------
  // Runs an action on this node; returns it. It advances while the node is in the running scene.
  Action* runAction(RefPtr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionsByTag(int tag);
  Action* actionByTag(int tag) const;
  // Actions started and not yet finished or stopped (the game's touch gates read this).
  size_t runningActionCount() const;
  // Advances this node's actions by one frame (the Stage's action pass; the caller holds a
  // reference to the node, so an action that removes it from its parent is safe).
  void stepActions(double dt, uint64_t tick);

  // --- Schedules -------------------------------------------------------------------------------
  // Runs fn(dt) every `interval` seconds (0: every frame), `times` times (Timer::kForever: until
  // unscheduled); the first run comes after `delay`, or after one interval when there is no
  // delay. A key already scheduled is replaced. Time counts only while the node is running.
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                uint32_t times = Timer::kForever, float delay = 0);
  // Runs fn once after `delay` seconds (0: in the next frame).
  void runAfterDelay(const std::string& key, std::function<void(float)> fn, float delay);
  // Cancels a schedule; safe from inside its own callback.
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}
  // Advances this node's schedules by one frame (the Stage's scheduler pass; the caller holds
  // a reference to the node).
  void stepSchedules(double dt, uint64_t tick);
  bool hasSchedules() const { return !timers_.empty() || updateScheduled_; }
  bool hasActions() const { return !actions_.empty(); }

  // --- Listeners -------------------------------------------------------------------------------
  // Binds a listener to this node; returns it. It fires while this node is in the running scene.
  TouchListener* addTouchListener(RefPtr<TouchListener> listener);
  KeyListener* addKeyListener(RefPtr<KeyListener> listener);
  void removeTouchListener(TouchListener* listener);
  void removeKeyListener(KeyListener* listener);
  const std::vector<RefPtr<TouchListener>>& touchListeners() const { return touchListeners_; }
  const std::vector<RefPtr<KeyListener>>& keyListeners() const { return keyListeners_; }

  // Incremented by every change to the shape of any tree (add, remove, z-order), so listener
  // order can be cached between touches.
  static uint64_t treeRevision() { return treeRevision_; }
  // Incremented whenever a node gains its first or loses its last action, timer or update.
  static uint64_t workRevision() { return workRevision_; }

  // A slot for the draw pass: what this node's type draws (0: not looked at yet). The type of
  // an object never changes, so the pass works it out once per node instead of once per frame.
  uint8_t drawKind = 0;

 protected:
  friend class Stage;
  // Nodes live on the heap and die with their last RefPtr.
  ~Node() override;

 private:
  void insertChild(RefPtr<Node> child);
  void detachChild(size_t index, bool cleanup);
  void setRunningRecursive(bool running);
  void compactActions();
  void compactTimers();
  // Position, anchor, size, scale or rotation changed: the kept transforms are stale.
  void placeChanged() {
    localStale_ = true;
    worldMoved();
  }
  // This node's world transform (and so every descendant's) is stale. A stale node's
  // descendants are all stale already, so the walk stops there.
  void worldMoved() {
    if (worldStale_) return;
    worldStale_ = true;
    for (const auto& c : children_) c->worldMoved();
  }
  // The frame's lists of nodes with work are kept while no node gains or loses work.
  void workChanged() { ++workRevision_; }

  // What every frame's walk reads comes first, so it shares a cache line or two.
  std::vector<RefPtr<Node>> children_;
  std::vector<RefPtr<Action>> actions_;
  std::vector<RefPtr<Timer>> timers_;
  Node* parent_ = nullptr;
  bool running_ = false;
  bool updateScheduled_ = false;
  int actionPassDepth_ = 0;      // > 0 while stepActions runs (removals wait for its end)
  bool compactWaiting_ = false;  // an action was stopped while the pass ran
  int timerPassDepth_ = 0;
  int z_ = 0;
  uint64_t updateStartTick_ = 0;
  uint64_t arrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool pivotOnly_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool passOpacity_ = false;
  bool passColor_ = false;
  Color3 color_;
  int tag_ = kNoTag;
  std::string name_;
  std::string className_;

  std::vector<RefPtr<TouchListener>> touchListeners_;
  std::vector<RefPtr<KeyListener>> keyListeners_;

  mutable Transform2D localTransform_;
  mutable Transform2D worldTransform_;
  mutable bool localStale_ = true;
  mutable bool worldStale_ = true;

  static uint64_t treeRevision_;
  static uint64_t workRevision_;
  static uint64_t nextArrival_;
};

}  // namespace bw
