/*
 * Turns the running scene into picture files through a saver that the caller passes in. The script
 * command hands its path straight to the saver, while SceneShots looks at the stage after a frame
 * and builds the path itself, from the number of files written so far and the screen's name
 * reduced to plain characters.
 */
#include "desktop/screen_shots.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/stage.h"
#include "engine/core/scene.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"

namespace brimwash {

std::string screenNameOf(const bw::Scene* scene) {
  if (scene == nullptr) return {};
  for (const bw::RefPtr<bw::Node>& child : scene->children()) {
    const std::string& cls = child->className();
    if (cls.empty()) continue;
    // The app's stand-ins carry the name of the screen they stand for.
    if (cls == "PlaceholderScreen" && !child->name().empty()) return child->name() + " placeholder";
    return cls;
  }
  // Reached when no child has a class name. front() needs a non-empty list, hence the test before
  // it.
  return scene->children().empty() ? "Scene" : scene->children().front()->typeName();
}

std::string shotFileName(int number, std::string_view screenName) {
  char prefix[16];
  // Pads to two digits: 7 gives "07-", 123 gives "123-".
  std::snprintf(prefix, sizeof prefix, "%02d-", number);
  std::string name = prefix;
  for (char c : screenName) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    name += plain ? c : '-';
  }
  return name + ".png";
}

void addShotCommand(bw::CommandTable& table, ShotSaver save) {
  table.add({"shot",
             {{"FILE", bw::ArgType::Word}},
             {bw::AppPhase::Running, bw::AppPhase::Background},
             {},
             [save](bw::ScriptContext&, const bw::ScriptCommand& c) -> std::string {
               const std::string& path = c.text(0);
               // An empty saver counts as a failed save, since calling an empty std::function
               // throws.
               if (!save || !save(path)) return "cannot write the shot " + path;
               return {};
             }});
}

void SceneShots::afterFrame() {
  const bw::Stage& stage = bw::Stage::instance();
  const bw::Scene* scene = stage.runningScene();
  if (scene == nullptr || scene == lastScene_ || stage.isInTransition()) return;
  // Set before the save, so a failed shot is not tried again every frame. Its number goes to the
  // next scene, as only written files are counted.
  lastScene_ = scene;
  const std::string path = (std::filesystem::path(dir_) /
                            shotFileName(int(files_.size()) + 1, screenNameOf(scene)))
                               .string();
  if (save_ && save_(path)) files_.push_back(path);
}

}  // namespace brimwash
