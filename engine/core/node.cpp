/*
 * Implements a node tree's links, cached transforms and per-frame work. Adding a child links it
 * and then starts its subtree if the parent is running; removing one unlinks it, stops it,
 * optionally cleans it up and passes the last steps to the Stage. Transforms are rebuilt on
 * request, from the parent down, and kept until marked stale. Actions, timers and update calls are
 * stamped with the Stage's tick when added, and the step methods pass over those stamped in the
 * current tick. Two shared counters, one for tree and listener changes and one for work, tell
 * holders of cached lists when to rebuild.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace bw {

uint64_t Node::treeRevision_ = 0;
uint64_t Node::nextArrival_ = 0;
uint64_t Node::workRevision_ = 0;

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
  // Other RefPtrs may keep children and listeners alive after this node, so their raw back
  // pointers must be cleared or they would dangle.
  for (auto& child : children_) child->parent_ = nullptr;
  for (auto& l : touchListeners_) l->node_ = nullptr;
  for (auto& l : keyListeners_) l->node_ = nullptr;
}

// --- Look --------------------------------------------------------------------------------------

uint8_t Node::displayedOpacity() const {
  // Recurses upwards and stops at the first parent that does not pass its opacity on. With own
  // opacity 128 under a passing parent displayed at 128, the result is 128 * 128 / 255 = 64,
  // rounded down.
  if (!parent_ || !parent_->passOpacity_) return opacity_;
  return uint8_t(unsigned(opacity_) * parent_->displayedOpacity() / 255);
}

Color3 Node::displayedColor() const {
  if (!parent_ || !parent_->passColor_) return color_;
  Color3 p = parent_->displayedColor();
  // Each channel scales separately: 200 under a parent's 100 gives 200 * 100 / 255 = 78.
  return {uint8_t(unsigned(color_.r) * p.r / 255), uint8_t(unsigned(color_.g) * p.g / 255),
          uint8_t(unsigned(color_.b) * p.b / 255)};
}

// --- Tree --------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
  if (!parent_) {
    z_ = z;
    arrival_ = ++nextArrival_;
    return;
  }
  // Erasing the entry below drops the parent's reference; this one keeps the node alive until it
  // is inserted again.
  RefPtr<Node> self(this);
  Node* p = parent_;
  auto it = std::find(p->children_.begin(), p->children_.end(), self);
  p->children_.erase(it);
  // Change z only while the node is out of the list: the binary search in insertChild needs the
  // remaining siblings sorted. Setting the same z again still moves the node behind its equals.
  z_ = z;
  p->insertChild(self);
}

// The caller sets the child's z first, as it decides the slot. With siblings at z 0, 0 and 5, a
// new child at z 0 lands at index 2.
void Node::insertChild(RefPtr<Node> child) {
  child->arrival_ = ++nextArrival_;
  // Children stay sorted by z; a newcomer goes after every sibling of the same z.
  auto at = std::upper_bound(children_.begin(), children_.end(), child->z_,
                             [](int z, const RefPtr<Node>& n) { return z < n->z_; });
  children_.insert(at, std::move(child));
  ++treeRevision_;
}

void Node::addChild(RefPtr<Node> child) {
  // Read z in its own statement: inside the call below, the move could empty the pointer before z
  // is read.
  int z = child ? child->z_ : 0;
  addChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int z) {
  if (!child) return;
  if (child->parent_ || child.get() == this) {
    logf("addChild: a %s that already has a parent was not added again", child->typeName());
    return;
  }
  child->z_ = z;
  child->parent_ = this;
  // A world transform kept from when the child was a root does not include this parent.
  child->worldMoved();
  Node* raw = child.get();
  insertChild(std::move(child));
  // Runs last, so that onEnter already finds the node linked to its parent and scene.
  if (running_) raw->setRunningRecursive(true);
}

void Node::addChild(RefPtr<Node> child, int z, int tag) {
  // Set before the insertion, so an onEnter triggered by it sees the new tag.
  if (child) child->tag_ = tag;
  addChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int z, std::string name) {
  if (child) child->name_ = std::move(name);
  addChild(std::move(child), z);
}

void Node::detachChild(size_t index, bool doCleanup) {
  RefPtr<Node> child = children_[index];  // alive until this returns
  children_.erase(children_.begin() + long(index));
  ++treeRevision_;
  // The child has left the list but still has its parent here, so onExit can reach the parent and
  // the scene. Its actions and timers are also still in place, since cleanup comes after.
  if (child->running_) child->setRunningRecursive(false);
  if (doCleanup) child->cleanup();
  child->parent_ = nullptr;
  child->worldMoved();
  Stage::instance().holdUntilCallsReturn(std::move(child));
}

void Node::removeChild(Node* child, bool doCleanup) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, doCleanup);
      // Stop at once: detachChild has changed the vector being walked.
      return;
    }
  }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
  if (Node* child = childByTag(tag)) removeChild(child, doCleanup);
}

// Working from the back avoids shifting the remaining children, and the size is read afresh each
// round because an onExit may remove siblings too.
void Node::removeAllChildren(bool doCleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
  if (parent_) parent_->removeChild(this, doCleanup);
}

// kNoTag gets no special treatment: looking up -1 finds the first child that was never given a
// tag.
Node* Node::childByTag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::childByName(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::findByTag(int tag) const {
  for (const auto& c : children_) {
    if (c->tag_ == tag) return c.get();
    // The whole subtree of one child is searched before its next sibling, so a deep match under
    // the first child wins over a direct match in the second.
    if (Node* n = c->findByTag(tag)) return n;
  }
  return nullptr;
}

Node* Node::findByName(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->findByName(name)) return n;
  }
  return nullptr;
}

// Climbs to the root and returns it only if it is a Scene; a Scene asked about itself returns
// itself.
Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setRunningRecursive(bool running) {
  // Set before the callback, so a child added inside onEnter is started at once by addChild. The
  // check in the loop below then skips it, and its onEnter does not run twice.
  running_ = running;
  if (running) {
    onEnter();
  } else {
    onExit();
  }
  // Children may leave while we walk (an onExit that removes a sibling), so walk a copy.
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this && c->running_ != running) c->setRunningRecursive(running);
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  // A listener with a node set is refused by the add methods, so clearing it lets the listener be
  // bound again.
  for (auto& l : touchListeners_) l->node_ = nullptr;
  for (auto& l : keyListeners_) l->node_ = nullptr;
  touchListeners_.clear();
  keyListeners_.clear();
  ++treeRevision_;
  std::vector<RefPtr<Node>> kids = children_;
  for (auto& c : kids) c->cleanup();
}

// --- Space -------------------------------------------------------------------------------------

const Transform2D& Node::localToParentTransform() const {
  if (!localStale_) return localTransform_;
  localStale_ = false;
  // Clockwise on screen with y up: x' = x cos + y sin, y' = -x sin + y cos.
  float cs = 1, sn = 0;
  // For 90 degrees cs is 0 and sn is 1, which at scale 1 takes the point (1, 0) to (0, -1): right
  // turns to down, clockwise with y up.
  if (rotation_ != 0) {  // most nodes are not turned: skip the trigonometry
    double radians = double(rotation_) * std::numbers::pi / 180.0;
    cs = float(std::cos(radians));
    sn = float(std::sin(radians));
  }
  Transform2D t;
  t.a = cs * scaleX_;
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  Vec2 pivot = anchorOffset();
  Vec2 at = pivotOnly_ ? position_ + pivot : position_;
  // The translation is chosen so that the pivot lands on `at`. Size 100 x 50, anchor (0.5, 0.5),
  // position (200, 100) and scale 2 give pivot (50, 25) and translation (100, 50). With pivotOnly_
  // set, `at` is (250, 125) and the translation (150, 75).
  t.tx = at.x - (t.a * pivot.x + t.c * pivot.y);
  t.ty = at.y - (t.b * pivot.x + t.d * pivot.y);
  localTransform_ = t;
  return localTransform_;
}

const Transform2D& Node::localToWorldTransform() const {
  if (!worldStale_) return worldTransform_;
  // Asking the parent first refreshes every stale ancestor too. So a fresh node never sits below a
  // stale one, which worldMoved relies on when it stops early.
  worldTransform_ = parent_ ? parent_->localToWorldTransform() * localToParentTransform()
                            : localToParentTransform();
  worldStale_ = false;
  return worldTransform_;
}

// The inverse is not kept; each call works it out again.
Transform2D Node::worldToNodeTransform() const { return localToWorldTransform().inverse(); }

Vec2 Node::localToWorld(Vec2 local) const { return localToWorldTransform().apply(local); }

Vec2 Node::worldToLocal(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::anchorWorldPosition() const { return localToWorld(anchorOffset()); }

Rect Node::boundingBox() const {
  return localToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

// --- Actions -----------------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
  if (!action) return nullptr;
  // stepActions needs a stamp below its tick, so an action started during tick 7 first steps in
  // tick 8.
  action->startTick = Stage::instance().clockTick();
  action->start(this);
  // Only the step from no actions to one counts as a change of work, so test before appending.
  if (actions_.empty()) workChanged();
  actions_.push_back(action);
  return action.get();
}

void Node::stopAllActions() {
  for (auto& a : actions_) a->stop();
  compactActions();
}

void Node::stopAction(Action* action) {
  for (auto& a : actions_)
    if (a.get() == action) a->stop();
  compactActions();
}

void Node::stopActionsByTag(int tag) {
  for (auto& a : actions_)
    if (a->tag() == tag) a->stop();
  compactActions();
}

Action* Node::actionByTag(int tag) const {
  // Ended actions can stay listed until the running pass is over, so they are filtered out here.
  for (const auto& a : actions_)
    if (a->tag() == tag && !a->isStopped() && !a->isDone()) return a.get();
  return nullptr;
}

size_t Node::runningActionCount() const {
  size_t n = 0;
  for (const auto& a : actions_)
    if (!a->isStopped() && !a->isDone()) ++n;
  return n;
}

void Node::stepActions(double dt, uint64_t tick) {
  ++actionPassDepth_;
  // Index loop: actions run from here may append to the list (they start next tick). Entries
  // are not removed before the loop ends, so each action stays alive while it steps.
  bool anyEnded = false;
  for (size_t i = 0; i < actions_.size(); ++i) {
    Action* a = actions_[i].get();
    if (!a->isStopped() && !a->isDone() && a->startTick < tick) a->step(dt);
    // Checked after the step, so an action that finishes in this frame is also removed at the end
    // of this pass.
    anyEnded |= a->isStopped() || a->isDone();
  }
  --actionPassDepth_;
  // Actions stopped from inside the pass (by this node's or another's) leave the list here too.
  if (anyEnded || compactWaiting_) compactActions();
}

void Node::compactActions() {
  // Erasing during a pass would shift the entries under its index and could free the action that
  // is stepping.
  compactWaiting_ = actionPassDepth_ > 0;
  if (compactWaiting_) return;  // the running pass compacts when it ends
  if (std::erase_if(actions_,
                    [](const RefPtr<Action>& a) { return a->isStopped() || a->isDone(); }) > 0 &&
      actions_.empty())
    workChanged();
}

// --- Schedules ---------------------------------------------------------------------------------

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval,
                    uint32_t times, float delaySeconds) {
  // The old timer is only cancelled here, as this may be called from its own callback;
  // compactTimers erases it once no pass is running.
  for (auto& t : timers_)
    if (t->key() == key) t->cancel();
  RefPtr<Timer> timer = makeRef<Timer>(key, std::move(fn), interval, times, delaySeconds);
  timer->startTick = Stage::instance().clockTick();
  if (timers_.empty()) workChanged();
  timers_.push_back(std::move(timer));
  compactTimers();
}

void Node::runAfterDelay(const std::string& key, std::function<void(float)> fn,
                         float delaySeconds) {
  // Interval 0 and a count of 1 make a single run after the delay.
  schedule(key, std::move(fn), 0, 1, delaySeconds);
}

void Node::unschedule(const std::string& key) {
  for (auto& t : timers_)
    if (t->key() == key) t->cancel();
  compactTimers();
}

void Node::unscheduleAll() {
  for (auto& t : timers_) t->cancel();
  unscheduleUpdate();
  compactTimers();
}

bool Node::isScheduled(const std::string& key) const {
  for (const auto& t : timers_)
    if (t->key() == key && !t->isDone()) return true;
  return false;
}

void Node::scheduleUpdate() {
  // A repeated call keeps the first start tick, so it cannot postpone an update that is already
  // due.
  if (updateScheduled_) return;
  updateScheduled_ = true;
  workChanged();
  updateStartTick_ = Stage::instance().clockTick();
}

void Node::unscheduleUpdate() {
  if (updateScheduled_) workChanged();
  updateScheduled_ = false;
}

void Node::stepSchedules(double dt, uint64_t tick) {
  // Runs before the timers and outside their pass, so timers cancelled in update are erased at
  // once, before the loop starts.
  if (updateScheduled_ && updateStartTick_ < tick) update(float(dt));
  ++timerPassDepth_;
  // Callbacks may append timers, so the size is read each round; the new ones carry the current
  // tick and are skipped until the next.
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer* t = timers_[i].get();
    if (t->isDone() || t->startTick >= tick) continue;
    t->advance(dt);
  }
  --timerPassDepth_;
  compactTimers();
}

void Node::compactTimers() {
  if (timerPassDepth_ > 0) return;
  if (std::erase_if(timers_, [](const RefPtr<Timer>& t) { return t->isDone(); }) > 0 &&
      timers_.empty())
    workChanged();
}

// --- Listeners ---------------------------------------------------------------------------------

TouchListener* Node::addTouchListener(RefPtr<TouchListener> listener) {
  // A listener belongs to one node at a time: one already bound is left where it is, and its
  // pointer is still returned.
  if (!listener || listener->node_) return listener.get();
  listener->node_ = this;
  touchListeners_.push_back(listener);
  ++treeRevision_;
  return listener.get();
}

KeyListener* Node::addKeyListener(RefPtr<KeyListener> listener) {
  if (!listener || listener->node_) return listener.get();
  listener->node_ = this;
  keyListeners_.push_back(listener);
  ++treeRevision_;
  return listener.get();
}

void Node::removeTouchListener(TouchListener* listener) {
  std::erase_if(touchListeners_, [&](const RefPtr<TouchListener>& l) {
    if (l.get() != listener) return false;
    // Cleared before the list lets go, since another RefPtr may keep the listener alive and bind
    // it elsewhere.
    l->node_ = nullptr;
    return true;
  });
  ++treeRevision_;
}

void Node::removeKeyListener(KeyListener* listener) {
  std::erase_if(keyListeners_, [&](const RefPtr<KeyListener>& l) {
    if (l.get() != listener) return false;
    l->node_ = nullptr;
    return true;
  });
  // Counts up even when nothing matched, which only makes holders of a cached order rebuild it.
  ++treeRevision_;
}

}  // namespace bw
