// What the test build of the page may ask the running game, for the browser test: its engine
// frames, where a screen's point or its settings panel's item is on the page, and where a
// player's finger would drag the jigsaw's next piece, in the page's CSS pixels. They only read.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "activities/jigsaw/jig_saw.h"
#include "activities/jigsaw/jigsaw_player.h"
#include "app/setting_panel.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/platform.h"
#include "engine/platform/web_platform.h"
#include "engine/widgets/menu_item.h"

namespace {

// The running screen's own layer (the scene's first child with a class name), as scripts and
// the test driver find it.
bw::Node* mainLayer() {
  bw::Scene* scene = bw::Stage::instance().runningScene();
  if (!scene) return nullptr;
  for (const bw::RefPtr<bw::Node>& child : scene->children())
    if (!child->className().empty()) return child.get();
  return nullptr;
}

brimwash::JIgSaw* runningJigsaw() { return dynamic_cast<brimwash::JIgSaw*>(mainLayer()); }

brimwash::SettingPanel* panelUnder(bw::Node& node) {
  if (auto* panel = dynamic_cast<brimwash::SettingPanel*>(&node)) return panel;
  for (const bw::RefPtr<bw::Node>& child : node.children())
    if (brimwash::SettingPanel* panel = panelUnder(*child)) return panel;
  return nullptr;
}

// A point of a layer in CSS pixels of the page.
bw::Vec2 toPage(const bw::Node& layer, bw::Vec2 local) {
  const bw::Vec2 view = bw::Stage::instance().worldToView(layer.localToWorld(local));
  const float ratio = float(bw::WebPlatform::running()->pixelRatio());
  return {view.x / ratio, view.y / ratio};
}

std::string pointText(bw::Vec2 page) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.2f,%.2f]", page.x, page.y);
  return text;
}

std::string answer;  // kept until the next question, for the page to read

}  // namespace

// Engine frames run since launch (none in the background); -1 before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE double bwWebEngineFrames() {
  bw::WebPlatform* web = bw::WebPlatform::running();
  return web ? double(web->platform().engineFrames()) : -1;
}

// Where the running screen's layer point (x, y) is on the page, as "[x,y]" in CSS pixels; ""
// before the game runs. Screens place their buttons in layer points whatever the screen's shape.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bwWebLayerToPage(double x, double y) {
  answer.clear();
  bw::Node* layer = mainLayer();
  if (!layer || !bw::WebPlatform::running()) return answer.c_str();
  answer = pointText(toPage(*layer, {float(x), float(y)}));
  return answer.c_str();
}

// Where the running activity's settings panel has the centre of its item (0 the settings button,
// 4 next), as "[x,y]" in CSS pixels; "" when no panel runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bwWebPanelItemToPage(int item) {
  answer.clear();
  bw::Node* layer = mainLayer();
  brimwash::SettingPanel* panel = layer ? panelUnder(*layer) : nullptr;
  if (!panel || item < 0 || item >= int(panel->items.size()) || !bw::WebPlatform::running())
    return answer.c_str();
  const bw::Node* button = panel->items[size_t(item)];
  const bw::Rect box = button->boundingBox();  // in the item's parent's space
  answer = pointText(toPage(*button->parent(), {box.midX(), box.midY()}));
  return answer.c_str();
}

// {"ready":…,"offered":n,"grip":[x,y],"home":[x,y]} for the top offered piece: the finger goes
// down on its thumbnail and lets go at home, where the piece (drawn above the finger) snaps.
// "" when no jigsaw runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bwWebJigsawNextDrag() {
  answer.clear();
  brimwash::JIgSaw* jigsaw = runningJigsaw();
  if (!jigsaw || !bw::WebPlatform::running()) return answer.c_str();
  const std::vector<int> offered = brimwash::offeredPieces(*jigsaw);
  const bool ready = brimwash::jigsawTakesTouches(*jigsaw);
  char text[200];
  if (offered.empty()) {
    std::snprintf(text, sizeof text, "{\"ready\":%s,\"offered\":0}", ready ? "true" : "false");
  } else {
    const int piece = offered.front();
    const bw::Rect box = jigsaw->thumbs[piece]->boundingBox();
    const bw::Vec2 grip = toPage(*jigsaw, {box.midX(), box.midY()});
    const bw::Vec2 home = toPage(
        *jigsaw, jigsaw->targetPos[piece] - bw::Vec2{0, brimwash::JIgSaw::kLiftAboveFinger});
    std::snprintf(text, sizeof text,
                  "{\"ready\":%s,\"offered\":%d,\"grip\":[%.2f,%.2f],\"home\":[%.2f,%.2f]}",
                  ready ? "true" : "false", int(offered.size()), grip.x, grip.y, home.x, home.y);
  }
  answer = text;
  return answer.c_str();
}
