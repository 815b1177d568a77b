// Touch dispatch over 200 listeners (goal: under 20 µs a touch). Each listener refuses, so a
// touch visits all of them, the way a tap falls through a busy screen.
#include <benchmark/benchmark.h>

#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"

namespace bw {
namespace {

// `hitTest`: each listener also converts the touch and tests its sprite's box, as screens do.
RefPtr<Scene> sceneWithListeners(int count, int& calls, bool hitTest) {
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Layer> layer = Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < count; ++i) {
    RefPtr<Sprite> s = Sprite::create();
    s->setContentSize({50, 50});
    s->setPosition(float(i * 6 % 1300), float(i * 4 % 768));
    RefPtr<TouchListener> l = TouchListener::create();
    Sprite* raw = s.get();
    l->onBegan = [raw, &calls, hitTest](const Touch& t) {
      ++calls;
      if (hitTest)
        benchmark::DoNotOptimize(
            raw->boundingBox().containsPoint(raw->parent()->worldToLocal(t.location)));
      return false;
    };
    s->addTouchListener(l);
    layer->addChild(s, i % 3);
  }
  return scene;
}

void BM_TouchBeganOver200Listeners(benchmark::State& state) {
  Stage& stage = Stage::instance();
  stage.reset();
  int calls = 0;
  stage.startScene(sceneWithListeners(int(state.range(0)), calls, state.range(1) != 0));
  for (auto _ : state) stage.dispatchTouch(TouchPhase::Began, 0, 640, 360);
  state.counters["listeners"] = double(calls) / double(state.iterations());
  stage.reset();
}
// Second argument: 0 dispatch only, 1 with each listener's hit test.
BENCHMARK(BM_TouchBeganOver200Listeners)->Args({200, 0})->Args({200, 1});

// The same after every touch changes the tree, so the listener order is rebuilt each time.
void BM_TouchBeganAfterTreeChange(benchmark::State& state) {
  Stage& stage = Stage::instance();
  stage.reset();
  int calls = 0;
  stage.startScene(sceneWithListeners(int(state.range(0)), calls, false));
  Node* first = stage.runningScene()->children().front()->children().front().get();
  int z = 0;
  for (auto _ : state) {
    first->setLocalZOrder(z++ % 3);
    stage.dispatchTouch(TouchPhase::Began, 0, 640, 360);
  }
  stage.reset();
}
BENCHMARK(BM_TouchBeganAfterTreeChange)->Arg(200);

}  // namespace
}  // namespace bw
