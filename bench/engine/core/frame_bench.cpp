// One frame of a busy scene: 10,000 sprites, each running an endless sequence of moves and
// fades (goal: under 1 ms a frame).
#include <benchmark/benchmark.h>

#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"

namespace bw {
namespace {

void BM_FrameOfMovingSprites(benchmark::State& state) {
  Stage& stage = Stage::instance();
  stage.reset();
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Layer> layer = Layer::create();
  scene->addChild(layer);
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    RefPtr<Sprite> s = Sprite::create();
    s->setContentSize({32, 32});
    s->setPosition(float(i % 1300), float(i % 768));
    // Staggered lengths so that sequences hand over at different frames.
    float leg = 0.5f + float(i % 7) * 0.1f;
    s->runAction(repeatForever(
        sequence({moveBy(leg, {40, 10}), fadeTo(leg, 100), moveBy(leg, {-40, -10}), fadeIn(leg)})));
    layer->addChild(s, i % 5);
  }
  stage.startScene(scene);
  stage.advanceFrames(2);
  for (auto _ : state) stage.advance(kFrameSeconds);
  state.counters["sprites"] = double(count);
  stage.reset();
}
BENCHMARK(BM_FrameOfMovingSprites)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
