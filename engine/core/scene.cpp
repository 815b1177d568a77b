/*
 * Builds scenes that fill the stage and finds the name a scene goes by from its children.
 */
#include "engine/core/scene.h"

#include "engine/core/stage.h"

namespace bw {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene); }

Scene::Scene() {
  setAnchorPoint({0.5f, 0.5f});
  setAnchorIsPivotOnly(true);
  // This is the fit's visible size, read once: a later change of view or design size does not
  // reach an existing scene from here.
  setContentSize(Stage::instance().designSize());
}

Node* mainLayerOf(const Scene& scene) {
  for (const RefPtr<Node>& child : scene.children())
    if (!child->className().empty()) return child.get();
  return nullptr;
}

std::string sceneNameOf(const Scene* scene) {
  if (!scene) return {};
  if (Node* layer = mainLayerOf(*scene)) return layer->className();
  if (!scene->children().empty()) return scene->children().front()->typeName();
  return scene->typeName();
}

}  // namespace bw
