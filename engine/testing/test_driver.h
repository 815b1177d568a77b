#pragma once
// Plays an app headless, for tests and for the script runner: it drives the headless platform
// (engine/platform/headless_platform.h) with a fresh engine per driver, a device surface of a
// given size, a seed, an assets directory and a fresh data directory.
// Time advances in frames of 1/60 s; touches are given at world design points and handed to
// the engine in view pixels, so the engine's own conversion runs as on a device.
//
//   TestDriver driver(makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080});
//   driver.launch();
//   driver.tap({650, 384});
//   driver.wait(0.5);
//   EXPECT_EQ(driver.sceneName(), "MainLevelScreen");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/platform/application.h"

namespace bw {

class HeadlessPlatform;
class Node;
class Scene;

struct DriverOptions {
  int surfaceWidth = 1300;  // pixels
  int surfaceHeight = 768;
  uint64_t seed = 1;
  std::string assetsDir{};  // "" for none (every picture and sound is then missing)
  std::string dataDir{};    // "" for a fresh temporary directory, removed with the driver
};

class TestDriver {
 public:
  explicit TestDriver(ApplicationFactory factory, DriverOptions options = {});
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // --- Before launch ---------------------------------------------------------------------------
  void setSurfaceSize(int widthPixels, int heightPixels);
  void setSeed(uint64_t seed);

  // Seeds the shared random generator, makes the app and launches it. Once per driver.
  void launch();
  bool launched() const { return app() != nullptr; }

  // --- Time ------------------------------------------------------------------------------------
  void advanceFrames(uint64_t n = 1);
  // round(seconds × 60) frames.
  void wait(double seconds);
  // Frames and seconds since launch (they run on in the background; engine frames do not).
  uint64_t frames() const;
  double time() const;

  // --- Input, at world design points ------------------------------------------------------------
  void touchDown(Vec2 point, int finger = 0);
  void touchMove(Vec2 point, int finger = 0);
  void touchUp(Vec2 point, int finger = 0);
  void touchCancel(Vec2 point, int finger = 0);
  // Down, one frame, up.
  void tap(Vec2 point, int finger = 0);
  // Down at `from`; then n = max(1, round(seconds × 60)) times one frame and a move to the
  // point k/n of the way; then up at `to`.
  void drag(Vec2 from, Vec2 to, double seconds, int finger = 0);
  // The back key, pressed and released.
  void pressBack();
  // Where a design point lands on the device surface (the pixels the engine receives).
  Vec2 viewPixelOf(Vec2 worldPoint) const;

  // --- App lifecycle ---------------------------------------------------------------------------
  void enterBackground();
  void enterForeground();
  bool inBackground() const;

  // --- What is on screen -------------------------------------------------------------------------
  Scene* runningScene() const;
  // The running scene's first child with a game class (the screen's layer), or null.
  Node* mainLayer() const;
  // The main layer's class; else the first child's engine type; "Scene" for an empty scene and
  // "" when no scene runs.
  std::string sceneName() const;
  // Nodes of the running scene, depth first in draw order.
  std::vector<Node*> findByImage(std::string_view imageFile) const;
  std::vector<Node*> findByClass(std::string_view className) const;
  std::vector<Node*> findByType(std::string_view typeName) const;
  std::vector<Node*> findByTag(int tag) const;
  // The first node with that picture / class / tag, or null.
  Node* firstByImage(std::string_view imageFile) const;
  Node* firstByClass(std::string_view className) const;
  Node* firstByTag(int tag) const;

  // --- Sounds ----------------------------------------------------------------------------------
  // Every audio call of the run, oldest first (the recording backend's list).
  const std::vector<AudioCall>& audioCalls() const;
  // Files of the effects started, in order; and of those still sounding now.
  std::vector<std::string> effectsStarted() const;
  std::vector<std::string> effectsPlaying() const;
  // Files of the effects stopped one by one (stopAll not included), in order.
  std::vector<std::string> effectsStopped() const;
  RecordingAudio& recording() const;

  // --- Log -------------------------------------------------------------------------------------
  // Every log line since the driver was made, without trailing newlines.
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool hasLogLine(std::string_view line) const;
  void clearLog() { logLines_.clear(); }

  // --- Observers (the script runner writes its trace from these) -------------------------------
  void onLogLine(std::function<void(std::string_view)> fn) { logObserver_ = std::move(fn); }
  // Called with sceneName() whenever a new scene starts running.
  void onSceneChange(std::function<void(const std::string&)> fn) { sceneObserver_ = std::move(fn); }

  const DriverOptions& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }
  Application* app() const;

 private:
  void touch(TouchPhase phase, Vec2 point, int finger);
  std::vector<Node*> collect(const std::function<bool(const Node&)>& match) const;

  ApplicationFactory factory_;
  DriverOptions options_;
  std::string dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::vector<std::string> logLines_;
  std::function<void(std::string_view)> logObserver_;
  std::function<void(const std::string&)> sceneObserver_;
};

}  // namespace bw
