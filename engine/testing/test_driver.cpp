/*
 * Wraps a headless platform around one app and turns test steps into frames, touches and lifecycle
 * calls on it. Construction hooks the log, settles the data directory and makes the platform.
 * launch then seeds the shared random generator before the factory runs, so numbers drawn while
 * the app is being built are repeatable too. Queries read the stage's running scene and the shared
 * audio anew on each call, so they show the state left by the last frame or touch.
 */
#include "engine/testing/test_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/platform/headless_platform.h"

namespace bw {
namespace {

// Removes one line ending at most, the newline before the carriage return: "a\r\n" gives "a",
// while "a\n\n" keeps one newline. The result points into the caller's buffer, so it must be
// copied to outlive it.
std::string_view withoutTrailingNewline(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Adds a matching child before its own descendants and keeps searching below a match. The node
// passed in is not tested itself, so a search from the scene never returns the scene.
void collectInto(Node& node, const std::function<bool(const Node&)>& match,
                 std::vector<Node*>& out) {
  for (const RefPtr<Node>& child : node.children()) {
    if (match(*child)) out.push_back(child.get());
    collectInto(*child, match, out);
  }
}

}  // namespace

TestDriver::TestDriver(ApplicationFactory factory, DriverOptions options)
    : factory_(std::move(factory)), options_(std::move(options)) {
  // Installed before the directory and the platform are made, so that lines logged by those steps
  // are kept. The sink holds a raw pointer to this driver and must be cleared before the driver is
  // gone.
  setLogSink([this](std::string_view line) {
    const std::string_view text = withoutTrailingNewline(line);
    // Stored before the observer runs, so hasLogLine called from the observer already finds the
    // line.
    logLines_.emplace_back(text);
    if (logObserver_) logObserver_(text);
  });

  if (options_.dataDir.empty()) {
    dataDir_ = makeFreshFolder();
    // An empty name means there is no folder to own, and the destructor then removes nothing. A
    // directory named in the options is not owned either and outlives the driver.
    ownsDataDir_ = !dataDir_.empty();
  } else {
    dataDir_ = options_.dataDir;
    std::error_code ec;
    // The error_code form reports a failure instead of throwing, and a directory that already
    // exists is not an error. After a failure the driver logs it and goes on with the same path.
    std::filesystem::create_directories(dataDir_, ec);
    if (ec)
      logf("test driver: cannot make the data directory %s: %s", dataDir_.c_str(),
           ec.message().c_str());
  }

  PlatformSetup setup;
  setup.viewWidth = options_.surfaceWidth;
  setup.viewHeight = options_.surfaceHeight;
  if (!options_.assetsDir.empty()) setup.assetDirs = {options_.assetsDir};
  setup.writableDir = dataDir_;
  platform_ = std::make_unique<HeadlessPlatform>(setup);
  // The observer is looked up when the scene changes, so it can be set or replaced after
  // construction.
  platform_->onSceneChange([this](Scene* scene) {
    if (sceneObserver_) sceneObserver_(sceneNameOf(scene));
  });
}

TestDriver::~TestDriver() {
  // Torn down while the sink is still in place, so closing log lines are recorded, and before the
  // data directory it may write to is removed.
  platform_.reset();  // the app and its scenes go with it, then the engine
  setLogSink({});
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void TestDriver::setSurfaceSize(int widthPixels, int heightPixels) {
  options_.surfaceWidth = widthPixels;
  options_.surfaceHeight = heightPixels;
  platform_->setViewSize(widthPixels, heightPixels);
}

// Only stored here: launch reads it, so a later change does not touch the random sequence of a
// running app.
void TestDriver::setSeed(uint64_t seed) { options_.seed = seed; }

void TestDriver::launch() {
  if (launched()) {
    log("test driver: launch called twice; the app is already running");
    return;
  }
  Random::shared().seed(options_.seed);
  std::unique_ptr<Application> app = factory_ ? factory_() : nullptr;
  // Nothing has reached the platform yet, so launched() stays false and launch may be tried again.
  if (!app) {
    log("test driver: the application factory gave no app");
    return;
  }
  platform_->launch(std::move(app));
}

Application* TestDriver::app() const { return platform_->app(); }

void TestDriver::advanceFrames(uint64_t n) { platform_->advanceFrames(n); }

void TestDriver::wait(double seconds) {
  // The negated test also turns away NaN, which a plain `seconds <= 0` would let through to the
  // rounding.
  if (!(seconds > 0)) return;
  // 0.5 gives 30 frames; 0.008 is 0.48 of a frame, rounds to 0 and advances nothing.
  advanceFrames(uint64_t(std::llround(seconds * 60.0)));
}

uint64_t TestDriver::frames() const { return platform_->frames(); }
double TestDriver::time() const { return platform_->seconds(); }

Vec2 TestDriver::viewPixelOf(Vec2 worldPoint) const {
  return Stage::instance().worldToView(worldPoint);
}

void TestDriver::touch(TouchPhase phase, Vec2 point, int finger) {
  platform_->touch(phase, finger, viewPixelOf(point));
}

void TestDriver::touchDown(Vec2 p, int finger) { touch(TouchPhase::Began, p, finger); }
void TestDriver::touchMove(Vec2 p, int finger) { touch(TouchPhase::Moved, p, finger); }
void TestDriver::touchUp(Vec2 p, int finger) { touch(TouchPhase::Ended, p, finger); }
void TestDriver::touchCancel(Vec2 p, int finger) { touch(TouchPhase::Cancelled, p, finger); }

// The frame in between lets the app update once with the finger down. No frame follows the lift,
// so a reaction that needs one shows only after the next advanceFrames or wait.
void TestDriver::tap(Vec2 point, int finger) {
  touchDown(point, finger);
  advanceFrames(1);
  touchUp(point, finger);
}

void TestDriver::drag(Vec2 from, Vec2 to, double seconds, int finger) {
  // Negative or NaN seconds become 0 before the unsigned cast, and the minimum of 1 keeps k / n
  // defined. 0.1 s gives 6 steps.
  const uint64_t n = std::max<uint64_t>(1, uint64_t(std::llround(std::max(0.0, seconds) * 60.0)));
  touchDown(from, finger);
  for (uint64_t k = 1; k <= n; ++k) {
    advanceFrames(1);
    const float f = float(double(k) / double(n));
    // The last move uses `to` itself, so float rounding cannot leave the finger beside the target.
    // From x = 0 to x = 60 in 6 steps, step 3 lands at 30.
    touchMove(k == n ? to : from + (to - from) * f, finger);
  }
  touchUp(to, finger);
}

void TestDriver::pressBack() { platform_->back(); }

void TestDriver::enterBackground() { platform_->enterBackground(); }
void TestDriver::enterForeground() { platform_->enterForeground(); }
bool TestDriver::inBackground() const { return platform_->inBackground(); }

Scene* TestDriver::runningScene() const { return Stage::instance().runningScene(); }

Node* TestDriver::mainLayer() const {
  Scene* scene = runningScene();
  return scene ? mainLayerOf(*scene) : nullptr;
}

std::string TestDriver::sceneName() const { return sceneNameOf(runningScene()); }

// Gives an empty list when no scene runs. The pointers are not owning: they hold only as long as
// the nodes live, so search again after frames or touches that may remove nodes.
std::vector<Node*> TestDriver::collect(const std::function<bool(const Node&)>& match) const {
  std::vector<Node*> out;
  if (Scene* scene = runningScene()) collectInto(*scene, match, out);
  return out;
}

std::vector<Node*> TestDriver::findByImage(std::string_view imageFile) const {
  return collect([&](const Node& n) {
    // Matches the picture shown at this moment: a held button is found under its pressed picture,
    // if it has one, and not under its normal one.
    const auto* sprite = dynamic_cast<const Sprite*>(&n);
    return sprite && sprite->imageFile() == imageFile;
  });
}

std::vector<Node*> TestDriver::findByClass(std::string_view className) const {
  return collect([&](const Node& n) { return n.className() == className; });
}

std::vector<Node*> TestDriver::findByType(std::string_view typeName) const {
  return collect([&](const Node& n) { return typeName == n.typeName(); });
}

std::vector<Node*> TestDriver::findByTag(int tag) const {
  return collect([&](const Node& n) { return n.tag() == tag; });
}

Node* TestDriver::firstByImage(std::string_view imageFile) const {
  auto all = findByImage(imageFile);
  return all.empty() ? nullptr : all.front();
}

Node* TestDriver::firstByClass(std::string_view className) const {
  auto all = findByClass(className);
  return all.empty() ? nullptr : all.front();
}

Node* TestDriver::firstByTag(int tag) const {
  auto all = findByTag(tag);
  return all.empty() ? nullptr : all.front();
}

RecordingAudio& TestDriver::recording() const {
  if (RecordingAudio* rec = Audio::shared().recording()) return *rec;
  // Someone swapped the headless backend out: answer with an empty recording, not a crash.
  logOnce("test driver: no recording audio", "test driver: the audio backend is not recording");
  // Shared by all drivers and kept until the program ends, so the returned reference stays valid.
  static RecordingAudio empty;
  return empty;
}

const std::vector<AudioCall>& TestDriver::audioCalls() const { return recording().calls(); }

// Reads the history of calls, so a file started three times is listed three times, whether or not
// it still sounds.
std::vector<std::string> TestDriver::effectsStarted() const {
  std::vector<std::string> out;
  for (const AudioCall& call : audioCalls())
    if (call.op == AudioOp::PlayEffect) out.push_back(call.file);
  return out;
}

std::vector<std::string> TestDriver::effectsStopped() const {
  std::vector<std::string> out;
  for (const AudioCall& call : audioCalls())
    if (call.op == AudioOp::StopEffect) out.push_back(call.file);
  return out;
}

// Reads the backend's current state instead of the call history, with one entry for each playing
// id.
std::vector<std::string> TestDriver::effectsPlaying() const {
  std::vector<std::string> out;
  for (unsigned id : recording().playingEffects()) out.push_back(recording().effectFile(id));
  return out;
}

// Compares whole lines, so part of a line does not match, nor does text that still has its line
// ending.
bool TestDriver::hasLogLine(std::string_view line) const {
  return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
}

}  // namespace bw
