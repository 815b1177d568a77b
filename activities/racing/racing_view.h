#pragma once
// The race, last activity of the chain: the chosen car or motorbike drives up a three-lane road
// seen from above. After a countdown the road scrolls down under the vehicle at 500 points a
// second; a tap on a lane moves the vehicle there when the finger lifts. Fuel cans fill the
// tank, which drains one unit every 0.4 s (a full tank lasts 40 s); the first obstacle the
// vehicle meets, or an empty tank, ends the run with a game-over picture and a button that
// starts a new run. Reaching the end of the road finishes the activity and opens the settings
// panel.
//
// The road moves one point per step, a step every 0.002 s of game time: the scheduler runs
// several steps in each frame, so the speed is the same at any frame rate.
//
// Touches are refused during the countdown and once the run has ended (crash, empty tank or
// finish): the vehicle never changes lanes after its run is over.
#include <array>
#include <string>
#include <vector>

#include "app/scene_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Layer;
class Node;
class ProgressBar;
class Sprite;
}  // namespace bw

namespace brimwash {

class HintAnimation;
class SettingPanel;

class RacingView : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the screen is made with and draws in its first frames for car (isCar) or
  // motorbike `number`: what the loading screen gets ready before a first visit.
  static std::vector<std::string> pictureNames(bool isCar, int number);

  // The run's step: every 0.002 s, one point of road.
  static constexpr float kStepSeconds = 0.002f;
  // The countdown: a wait, then four numbers of 1.1 s each; the run starts at 4.9 s.
  static constexpr float kCountdownWait = 0.5f;
  static constexpr float kNumberSeconds = 1.1f;
  // One fuel unit every 0.4 s; a full tank holds 100.
  static constexpr float kFuelStepSeconds = 0.4f;
  static constexpr int kFullTank = 100;
  // The game-over picture and the restart button come this long after a crash.
  static constexpr float kCrashToGameOver = 1.5f;
  // Z-orders on the screen.
  static constexpr int kVehicleZ = 2;
  static constexpr int kHintZ = 3;
  static constexpr int kOverlayZ = 40;
  static constexpr int kDoneButtonZ = 100;

  RacingView();
  ~RacingView() override;

  bool init() override;
  // Watches the fuel gauge: an empty tank ends the run.
  void update(float dt) override;

  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override {}
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;
  // The back key has no effect on this screen.
  void keyReleased(bw::KeyCode key) override {}

  // One step of the run: the road moves down a point, cans and obstacles under the vehicle
  // act, and the end of the road finishes the run.
  void Layermovement();
  // One unit of fuel gone; the gauge shows it 0.4 s later, and the next unit goes then.
  void progressStart();
  // Stops the gauge's drain.
  void progressStop();
  // Starts and stops the road's steps (and the gauge's drain).
  void ViewStart();
  void ViewStop();
  void HideAllArrowHint();
  // Also part of the screen's frame, not used by the race.
  void Enable_Keyback();
  void ShowHint(int n) {}
  void ToolsEntry(int n) {}

  // The lane (0 left, 1 middle, 2 right) whose band holds a touch point in this layer's space:
  // the bands are x 318 to 558, 543 to 783 and 785 to 1025 over y 0 to 768, and the first that
  // holds the point wins (543 to 558 is the left lane's); -1 for none (783 to 785, beyond).
  static int laneForTouch(bw::Vec2 point);
  // The track layer's y at which the run finishes: -400 - H × (tileCount + 1), H the first
  // tile's height.
  float finishY() const;

  SettingPanel* settingPanel = nullptr;
  // Holds the road tiles and the road objects; scrolled down during the run.
  bw::Layer* trackLayer = nullptr;
  int tileCount = 0;
  bw::Sprite* vehicleSprite = nullptr;
  // The dark veil during the countdown and after the run; while it shows, lanes are refused.
  bw::Sprite* dimOverlay = nullptr;
  bool isRaceOver = false;
  bw::Sprite* fuelBarBack = nullptr;
  bw::ProgressBar* fuelBar = nullptr;
  int fuel = 0;
  // The restart button, shown after a game over.
  bw::Sprite* doneButton = nullptr;
  // The road objects, held by these lists as well as by the track layer.
  std::vector<bw::RefPtr<bw::Sprite>> fuelCans;
  std::vector<bw::RefPtr<bw::Sprite>> crashObjects2;
  std::vector<bw::RefPtr<bw::Sprite>> crashObjects1;
  HintAnimation* hint = nullptr;
  std::array<HintAnimation*, 20> arrowHints{};
  // The first road tile; its running actions are the touch lock.
  bw::Sprite* bgSprite = nullptr;
  // The countdown's number, then the finish or game-over picture (null until made).
  bw::Sprite* countdownSprite = nullptr;
  bw::Sprite* resultSprite = nullptr;

 private:
  void addListeners();
  void buildTrack();
  void buildRoadObjects();
  void buildVehicle();
  void addHintLayers();
  void buildFuelGauge();
  void startCountdown();
  void startRun();

  // A road object's centre in this screen's space.
  bw::Vec2 onScreen(const bw::Node* object) const;
  bool underVehicle(const bw::Node* object) const;
  void takeCans();
  void crashIntoObstacles();
  void crash(bw::Sprite* obstacle);
  void checkFinish();
  void showResult(const char* picture, bw::Vec2 position);
  void showGameOver();
  void restart();
};

}  // namespace brimwash
