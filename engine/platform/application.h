#pragma once
// The game's application object, as a platform sees it: made once when the app starts, told
// when it launches and when it leaves and comes back to the screen (engine/platform/platform.h
// says when). The test driver, the script runner and the window game take it from a factory, so
// each run gets a fresh one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw {

// What the game asks of the drawing surface before the view exists.
struct SurfaceAttributes {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int samples = 0;  // multisampling off
};

class Application {
 public:
  virtual ~Application() = default;

  // Asked before the view exists.
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  // Asked before the view exists too: the pictures of the first screen, so a platform may have
  // them decoded while it makes its window (PictureLoader::decodeBeforeLaunch).
  virtual std::vector<std::string> firstScreenPictures() const { return {}; }
  // The app has started and its view exists: fit the screen, run the first scene.
  virtual bool applicationDidLaunch() = 0;
  // The app went to the background (it should stop the engine's frame loop).
  virtual void applicationDidEnterBackground() = 0;
  // The app came back to the foreground (it should start the frame loop again).
  virtual void applicationWillEnterForeground() = 0;
};

// Makes the game's application. It also resets the game's own globals, so every run (and every
// test) starts from the same state.
using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

}  // namespace bw
