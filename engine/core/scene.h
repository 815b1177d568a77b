#pragma once
// A scene: the root of one screen's tree. The Stage runs one scene at a time; world space is
// the scene's space (design points, origin bottom left).
#include "engine/core/node.h"

namespace bw {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  Scene();
  const char* typeName() const override { return "Scene"; }
};

}  // namespace bw
