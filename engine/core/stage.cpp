#include "engine/core/stage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/core/trace.h"

namespace bw {
namespace {
constexpr double kEpsilon = 1e-6;

// Visits a subtree in draw order: children below z 0, the node, then the rest.
template <typename Fn>
void visitInDrawOrder(Node* node, Fn& fn) {
  const auto& kids = node->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visitInDrawOrder(kids[i].get(), fn);
  fn(node);
  for (; i < kids.size(); ++i) visitInDrawOrder(kids[i].get(), fn);
}

template <typename L>
bool isLive(const L& listener) {
  return listener->isEnabled() && listener->node() && listener->node()->isRunning();
}
}  // namespace

Stage& Stage::instance() {
  static Stage stage;
  return stage;
}

void Stage::reset() {
  endRunning();
  held_.clear();
  pending_ = nullptr;
  fade_ = Fade{};
  touches_.clear();
  touchOrder_.clear();
  keyOrder_.clear();
  orderRevision_ = ~0ull;
  scheduled_.clear();
  acting_.clear();
  foundScheduled_.clear();
  foundActing_.clear();
  foundTreeRevision_ = foundWorkRevision_ = ~0ull;
  clockPaused_.store(false);
  loopRunning_.store(true);
  frames_ = 0;
  totalTime_ = 0;
  tick_ = 0;
  frameHook_ = nullptr;
  draw_ = nullptr;
  frameObservers_.clear();
  fit_ = ScreenFit::compute({1300, 768}, {1300, 768}, FitPolicy::FixedHeight);
  TextureStore::instance().clear();
  resetLogOnce();
  setTraceTime(0);
}

Stage::CallScope::~CallScope() {
  if (--d_.callDepth_ > 0) return;
  // Freeing may run destructors that remove more nodes; those are let go directly.
  std::vector<RefPtr<Node>> held = std::move(d_.held_);
  d_.held_.clear();
}

void Stage::holdUntilCallsReturn(RefPtr<Node> node) {
  if (callDepth_ > 0 && node) held_.push_back(std::move(node));
}

// --- Scenes ------------------------------------------------------------------------------------

void Stage::startScene(RefPtr<Scene> scene) {
  pending_ = nullptr;
  fade_ = Fade{};
  setRunning(std::move(scene));
}

void Stage::replaceScene(RefPtr<Scene> scene) {
  if (!scene) return;
  fade_ = Fade{};
  if (!running_) {
    setRunning(std::move(scene));
    return;
  }
  pending_ = std::move(scene);
}

void Stage::replaceScene(RefPtr<Scene> scene, float fadeSeconds) {
  if (!scene) return;
  if (fadeSeconds <= 0 || !running_) {
    replaceScene(std::move(scene));
    return;
  }
  pending_ = nullptr;
  fade_ = Fade{true, false, fadeSeconds, 0, std::move(scene)};
  touches_.clear();  // no touch reaches either scene during the fade
}

uint8_t Stage::fadeVeilOpacity() const {
  if (!fade_.active) return 0;
  double half = fade_.duration / 2;
  double f = fade_.elapsed < half ? fade_.elapsed / half : 1 - (fade_.elapsed - half) / half;
  return uint8_t(std::clamp(f, 0.0, 1.0) * 255 + 0.5);
}

void Stage::setRunning(RefPtr<Scene> scene) {
  endRunning();
  running_ = std::move(scene);
  if (running_) running_->setRunningRecursive(true);
  ++Node::treeRevision_;
}

void Stage::endRunning() {
  RefPtr<Scene> old = std::move(running_);  // the old tree dies when this returns...
  touches_.clear();
  ++Node::treeRevision_;
  if (!old) return;
  old->setRunningRecursive(false);
  old->cleanup();
  holdUntilCallsReturn(old);  // ...or once a game callback that replaced it has returned
}

void Stage::changeScene(double dt, bool clockRunning) {
  if (pending_) setRunning(std::move(pending_));
  if (!fade_.active || !clockRunning) return;
  fade_.elapsed += dt;
  if (!fade_.swapped && fade_.elapsed >= fade_.duration / 2 - kEpsilon) {
    fade_.swapped = true;
    setRunning(std::move(fade_.next));
  }
  if (fade_.elapsed >= fade_.duration - kEpsilon) fade_ = Fade{};
}

// --- Time --------------------------------------------------------------------------------------

void Stage::collectWork() {
  scheduled_.clear();
  acting_.clear();
  if (!running_) return;
  if (foundTreeRevision_ != Node::treeRevision() || foundWorkRevision_ != Node::workRevision()) {
    foundTreeRevision_ = Node::treeRevision();
    foundWorkRevision_ = Node::workRevision();
    foundScheduled_.clear();
    foundActing_.clear();
    auto collect = [this](Node* n) {
      if (n->hasSchedules()) foundScheduled_.push_back(n);
      if (n->hasActions()) foundActing_.push_back(n);
    };
    visitInDrawOrder(running_.get(), collect);
  }
  scheduled_.assign(foundScheduled_.begin(), foundScheduled_.end());
  acting_.assign(foundActing_.begin(), foundActing_.end());
}

int Stage::addFrameObserver(std::function<void()> observer) {
  frameObservers_.emplace(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

void Stage::removeFrameObserver(int id) { frameObservers_.erase(id); }

void Stage::advance(double dt) {
  if (!loopRunning_.load()) return;
  ++frames_;
  totalTime_ += dt;
  setTraceTime(totalTime_);
  if (frameHook_) frameHook_(dt);
  bool clockRunning = !clockPaused_.load();
  CallScope calling(*this);
  if (clockRunning) {
    ++tick_;
    // Both lists are taken before any callback runs: whatever is added to the scene during this
    // frame starts advancing in the next one. An earlier call may have removed a listed node.
    collectWork();
    for (auto& n : scheduled_)
      if (n->isRunning()) n->stepSchedules(dt, tick_);
    for (auto& n : acting_)
      if (n->isRunning()) n->stepActions(dt, tick_);
    scheduled_.clear();
    acting_.clear();
  }
  changeScene(dt, clockRunning);
  // A copy, so an observer may remove itself (or another).
  for (const auto& [id, observer] : std::map(frameObservers_)) observer();
  if (draw_) draw_();
}

void Stage::advanceFrames(int n) {
  for (int i = 0; i < n; ++i) advance(kFrameSeconds);
}

// --- Screen ------------------------------------------------------------------------------------

void Stage::setViewSize(float widthPixels, float heightPixels) {
  fit_ = ScreenFit::compute({widthPixels, heightPixels}, fit_.designSize, fit_.policy);
}

void Stage::setDesignResolution(float width, float height, FitPolicy policy) {
  fit_ = ScreenFit::compute(fit_.viewSize, {width, height}, policy);
}

// --- Input -------------------------------------------------------------------------------------

void Stage::refreshListenerOrder() {
  if (orderRevision_ == Node::treeRevision()) return;
  orderRevision_ = Node::treeRevision();
  touchOrder_.clear();
  keyOrder_.clear();
  if (!running_) return;
  // Built bottom to top, each node's own listeners reversed, then flipped: top node first and,
  // on one node, the listener added first hears first.
  auto collect = [&](Node* n) {
    const auto& t = n->touchListeners();
    touchOrder_.insert(touchOrder_.end(), t.rbegin(), t.rend());
    const auto& k = n->keyListeners();
    keyOrder_.insert(keyOrder_.end(), k.rbegin(), k.rend());
  };
  visitInDrawOrder(running_.get(), collect);
  std::reverse(touchOrder_.begin(), touchOrder_.end());
  std::reverse(keyOrder_.begin(), keyOrder_.end());
}

std::vector<TouchListener*> Stage::touchListenersInOrder() {
  refreshListenerOrder();
  std::vector<TouchListener*> out;
  for (auto& l : touchOrder_) out.push_back(l.get());
  return out;
}

void Stage::dispatchTouch(TouchPhase phase, int id, float viewX, float viewY) {
  Vec2 view{viewX, viewY};
  Vec2 world = viewToWorld(view);
  // A point no screen can place (a broken driver, a hostile script) never reaches the game.
  if (!std::isfinite(world.x) || !std::isfinite(world.y)) {
    // Once per run: a platform that sends such points tends to send many.
    logOnce("touch: not finite", "touch: dropped, its position is not a finite point (" +
                                     std::to_string(viewX) + ", " + std::to_string(viewY) + ")");
    return;
  }
  CallScope calling(*this);
  if (phase == TouchPhase::Began) {
    // The same finger down again means its earlier up was lost: that touch ends first, so no
    // claimer holds on to it for ever.
    endTouch(TouchPhase::Cancelled, id, nullptr);
    if (!running_ || fade_.active) return;
    Touch touch{id, world, world, world, view};
    refreshListenerOrder();
    std::vector<RefPtr<TouchListener>> order = touchOrder_;  // callbacks may change the tree
    std::vector<RefPtr<TouchListener>> claimed;
    for (auto& l : order) {
      if (fade_.active) break;  // a listener above started a fade: the touch goes no further
      if (!isLive(l) || !l->onBegan) continue;
      if (!l->onBegan(touch)) continue;
      claimed.push_back(l);
      if (l->swallowsTouches()) break;
    }
    // A claim that started a fade ends here, like every other touch in progress at a fade.
    if (!claimed.empty() && !fade_.active) touches_[id] = TouchState{touch, std::move(claimed)};
    return;
  }
  endTouch(phase, id, &world, &view);
}

void Stage::endTouch(TouchPhase phase, int id, const Vec2* world, const Vec2* view) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch& t = it->second.touch;
  if (world) {
    t.previousLocation = t.location;
    t.location = *world;
    t.viewLocation = *view;
  }
  Touch touch = t;
  std::vector<RefPtr<TouchListener>> claimers = it->second.claimedBy;
  if (phase != TouchPhase::Moved) touches_.erase(it);
  for (auto& l : claimers) {
    if (!isLive(l)) continue;
    const auto& fn = phase == TouchPhase::Moved   ? l->onMoved
                     : phase == TouchPhase::Ended ? l->onEnded
                                                  : l->onCancelled;
    if (fn) fn(touch);
  }
}

void Stage::cancelAllTouches() {
  CallScope calling(*this);
  // A cancel callback may begin or end other touches: take one id at a time.
  while (!touches_.empty()) endTouch(TouchPhase::Cancelled, touches_.begin()->first, nullptr);
}

void Stage::dispatchKey(KeyCode key, bool pressed) {
  if (!running_ || fade_.active) return;
  CallScope calling(*this);
  refreshListenerOrder();
  std::vector<RefPtr<KeyListener>> order = keyOrder_;
  for (auto& l : order) {
    if (fade_.active) break;  // a listener above started a fade
    if (!isLive(l)) continue;
    const auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (fn) fn(key);
  }
}

void Stage::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }

void Stage::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

}  // namespace bw
