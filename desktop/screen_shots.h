#pragma once
// Screenshots of the running game: the script command `shot FILE`, numbered shots of every new
// screen (--shots DIR), and the name a screen goes by in their file names and the demo's lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/command_table.h"

namespace bw {
class Scene;
}

namespace brimwash {

// Saves the frame on screen now as a PNG at a path; false when it cannot (it logs why).
using ShotSaver = std::function<bool(const std::string& path)>;

// The screen a scene shows: its main layer's class ("MainScreen"); for a stand-in screen, the
// screen it stands in for and " placeholder" ("JIgSaw placeholder"); "" for no scene.
std::string screenNameOf(const bw::Scene* scene);
// "07-JIgSaw-placeholder.png": a number and a name with only letters, digits, '_' and '-'.
std::string shotFileName(int number, std::string_view screenName);

// Adds `shot FILE`: the current frame as a PNG (the app running or in the background).
void addShotCommand(bw::CommandTable& table, ShotSaver save);

// Shoots every scene that starts running, once its fade is over, into a folder.
class SceneShots {
 public:
  SceneShots(std::string dir, ShotSaver save) : dir_(std::move(dir)), save_(std::move(save)) {}

  // Call after every frame.
  void afterFrame();
  // The files written so far, in order.
  const std::vector<std::string>& files() const { return files_; }

 private:
  std::string dir_;
  ShotSaver save_;
  // Compared only, never followed. The test driver holds the scene it last saw, so a new scene
  // cannot take over the address of the one running a frame before.
  const void* lastScene_ = nullptr;
  std::vector<std::string> files_;
};

}  // namespace brimwash
