#pragma once
// A scene: the root of one screen's tree. The Stage runs one scene at a time; world space is
// the scene's space (design points, origin bottom left).
#include <string>

#include "engine/core/node.h"

namespace bw {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  Scene();
  const char* typeName() const override { return "Scene"; }
};

// The scene's main layer: its first child with a game class, or null.
Node* mainLayerOf(const Scene& scene);
// The name a scene goes by in traces and tests: its main layer's class; else its first child's
// engine type; "Scene" for an empty scene and "" for no scene.
std::string sceneNameOf(const Scene* scene);

}  // namespace bw
