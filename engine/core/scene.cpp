#include "engine/core/scene.h"

#include "engine/core/stage.h"

namespace bw {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene); }

Scene::Scene() {
  setAnchorPoint({0.5f, 0.5f});
  setAnchorIsPivotOnly(true);
  setContentSize(Stage::instance().designSize());
}

}  // namespace bw
