#pragma once
// The frame every screen of the game is built on: the scene factory, the touch lock on a guard
// sprite, switching the listeners off and on, touch points in the layer's space, hit tests in a
// button's parent space, and centring on wide screens.
//
// A menu-style screen:
//
//   class MainScreen : public GameLayer {
//    public:
//     static bw::RefPtr<bw::Scene> createScene() { return makeScene<MainScreen>(); }
//     bool init() override {
//       if (!GameLayer::init()) return false;
//       setClassName("MainScreen");
//       ... ads, sprites; guardSprite = bgSprite;
//       addTouchHandlers();
//       addBackKeyHandler();
//       centreOnScreen();
//       return true;
//     }
//     bool touchBegan(const bw::Touch& t) override {
//       if (isTouchLocked()) return false;          // touchPoint is already updated
//       if (hitTest(playButton)) { Touch_Method(1.0f); ... }
//       return true;
//     }
//     void touchEnded(const bw::Touch& t) override { logTouchEnd(touchPoint); }
//     void touchCancelled(const bw::Touch& t) override { logTouchCancelled(); }
//   };
//
// An activity-style screen registers its listeners from a one-shot schedule, so touches are
// accepted only once the scene is on screen:
//   runAfterDelay("registerTouch", [this](float) { registerTouch(); }, 0);
// where registerTouch() calls addTouchHandlers() and addBackKeyHandler(); it then switches them
// with DisableTouch / EnableTouch / HoldTouchOFF and the back-key three.
#include <functional>
#include <string>

#include "app/screen_pictures.h"
#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/layer.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace brimwash {

// Makes a layer of type T (members zeroed by its constructor) and runs its creation step;
// null when that step fails (the layer is then destroyed).
template <typename T>
bw::RefPtr<T> makeLayer() {
  bw::RefPtr<T> layer = bw::makeRef<T>();
  if (!layer->init()) return nullptr;
  return layer;
}

// The scene factory: a new scene holding a new T, or an empty scene when T's creation step
// fails. The pictures the screen loads are recorded (app/screen_pictures.h).
template <typename T>
bw::RefPtr<bw::Scene> makeScene() {
  bw::RefPtr<bw::Scene> scene = bw::Scene::create();
  beginScreenPictures();
  bw::RefPtr<T> layer = makeLayer<T>();
  nameScreenPictures(layer ? layer->className() : std::string());
  if (layer) scene->addChild(layer);
  return scene;
}

// --- The frame's free functions (for screens that are not GameLayers) --------------------------

// The touch lock: stops every action of `guard` and runs on it an empty delay of `seconds`.
// While the delay runs, isTouchLocked(guard) is true. A later call starts the lock again.
void Touch_Method(bw::Node* guard, float seconds);
// Whether `guard` runs any action (a lock, or any other animation of it). A null guard never
// locks.
bool isTouchLocked(const bw::Node* guard);

// A touch's location in `layer`'s own space (this removes the layer's WidthAdjust shift).
bw::Vec2 touchPointIn(const bw::Node* layer, const bw::Touch& touch);

// Whether `button`'s box contains `point`, given in `layer`'s space. The box lives in the
// button's parent space, so for a sprite inside another sprite the point goes from the layer to
// the world and then into that parent. A null button, or one scaled to 0, is never hit.
bool hitTest(const bw::Node* button, const bw::Node* layer, bw::Vec2 point);

// The menu screens' log lines: "Vec2(x,y)" at touch end and "touch cancelled".
void logTouchEnd(bw::Vec2 touchPoint);
void logTouchCancelled();

// --- GameLayer -----------------------------------------------------------------------------------

// A screen's layer with the frame built in. Screens derive from it, set guardSprite, register
// the listeners and override the touch and key handlers they need.
class GameLayer : public bw::Layer {
 public:
  // One of the screen's own sprites whose running actions form the touch lock.
  bw::Node* guardSprite = nullptr;
  // The latest touch, in this layer's space; every handler below sees it already updated.
  bw::Vec2 touchPoint;
  // The listeners made by addTouchHandlers / addBackKeyHandler (null until then).
  bw::TouchListener* touchListener = nullptr;
  bw::KeyListener* keyListener = nullptr;

  // --- Handlers, called with touchPoint already updated ---
  // Whether the touch is claimed (only a claimed touch gets moves, end and cancel).
  virtual bool touchBegan(const bw::Touch& touch) { return true; }
  virtual void touchMoved(const bw::Touch& touch) {}
  virtual void touchEnded(const bw::Touch& touch) {}
  virtual void touchCancelled(const bw::Touch& touch) {}
  // The back key on release; does nothing unless a screen says otherwise.
  virtual void keyReleased(bw::KeyCode key) {}

  // Makes the one-by-one touch listener bound to the handlers above. It swallows claimed
  // touches only when asked (the menu screens and popups ask, so the screen below a popup does
  // not hear them; the activities do not). A second call replaces the first listener. A
  // switch-off made before the listener existed (DisableTouch, HoldTouchOFF) holds for it.
  void addTouchHandlers(bool swallow = false);
  // Makes the keyboard listener bound to keyReleased. A second call replaces the first; an
  // earlier switch-off holds for it too.
  void addBackKeyHandler();

  // --- Menu-style touch lock on guardSprite ---
  void Touch_Method(float seconds);
  bool isTouchLocked() const;
  // Whether `button` (a sprite of this screen, directly on the layer or inside another sprite)
  // is under touchPoint.
  bool hitTest(const bw::Node* button) const;

  // --- Activity-style listener switches ---
  void DisableTouch();
  void EnableTouch();
  // Touch off now and back on after `seconds`; a pending switch-on is replaced.
  void HoldTouchOFF(float seconds);
  void DisableBackKey();
  void EnableBackKey();
  void HoldKeyBackOFF(float seconds);

  // Moves the layer right by WidthAdjust, the last step of a menu screen's creation.
  void centreOnScreen();

  // Runs `then` once `here()` holds: at once, or from the first frame it does, asked every frame
  // (where files come in packs, engine/core/asset_packs.h, and are still on their way). The
  // layer's first wait logs `waitLine`.
  void whenHere(std::function<bool()> here, const std::string& waitLine,
                std::function<void()> then);

 private:
  void updateTouchPoint(const bw::Touch& touch);

  int waits_ = 0;

  // The switches' state, kept apart from the listeners so it holds before they are made.
  bool touchOn_ = true;
  bool backKeyOn_ = true;
};

}  // namespace brimwash
