// Frames per second of a stress scene (2,000 sprites from 20 pictures at 1920 x 1080) through
// our draw pass and GLES 2 renderer on the offscreen context, and the same quads through SDL2's
// own 2D renderer on its GLES 2 backend, side by side: the quads our pass hands its renderer
// after culling, given to SDL_RenderGeometry one by one (its batching joins them). Each frame is
// waited for, so the figures include the rasteriser's work (llvmpipe on machines without a GPU);
// pixels_filled is what each fills per frame. Ours is also held against the fill floor sampled
// before and after on the same framebuffer (fill_floor.h: to_floor).
//
// Two orders of the same sprites: grouped (a picture's sprites follow each other, as in a
// screen's tree) and interleaved (every sprite changes picture: no two quads can share a draw).
// Tinted, every sprite has a colour and an opacity of its own; untinted, the same sprites are
// white and opaque, as most of a screen's pictures are (our renderer then skips the colour).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/stage.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "bench/engine/render/fill_floor.h"
#include "bench/engine/render/frame_recorder.h"
#include "bench/engine/render/offscreen_frames.h"
#include "bench/engine/render/sdl_frames.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPictures = 20, kSprites = 2000, kPictureSize = 64;

// A round badge with a ring, its colour picked by the picture's number.
bw::Image makePicture(int index) {
  bw::Image image{kPictureSize, kPictureSize, {}};
  image.rgba.resize(kPictureSize * kPictureSize * 4);
  const float c = (kPictureSize - 1) / 2.0f;
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x) {
      const float d = ((x - c) * (x - c) + (y - c) * (y - c)) / (c * c);
      uint8_t* p = &image.rgba[(y * kPictureSize + x) * 4];
      p[0] = uint8_t(40 + index * 10);
      p[1] = uint8_t(d < 0.6f ? 220 : 90);
      p[2] = uint8_t(255 - index * 12);
      p[3] = d <= 1.0f ? 255 : 0;
    }
  return image;
}

struct SpriteSpec {
  int picture;
  float x, y, scale, rotation;
  bool flipX;
  uint8_t opacity;
  uint8_t r, g, b;
};

// Which stress scene a benchmark draws, from its arguments (grouped, tinted).
struct StressScene {
  bool grouped = true;
  bool tinted = true;
};

StressScene stressSceneOf(const benchmark::State& state) {
  return StressScene{state.range(0) == 1, state.range(1) == 1};
}

std::vector<SpriteSpec> stressSprites(StressScene scene) {
  bw::Random::shared().seed(7);
  auto& random = bw::Random::shared();
  std::vector<SpriteSpec> specs;
  for (int i = 0; i < kSprites; ++i) {
    const int picture = scene.grouped ? i / (kSprites / kPictures) : i % kPictures;
    specs.push_back(SpriteSpec{picture, float(random.intIn(0, kWidth)),
                               float(random.intIn(0, kHeight)), 0.5f + float(random.real01()),
                               float(random.intIn(0, 359)), random.intIn(0, 1) == 1,
                               uint8_t(random.intIn(128, 255)), uint8_t(random.intIn(128, 255)),
                               255, uint8_t(random.intIn(128, 255))});
    if (!scene.tinted)
      specs.back().opacity = specs.back().r = specs.back().g = specs.back().b = 255;
  }
  return specs;
}

// The stress scene as the running scene.
void startStressScene(StressScene stress) {
  bw::Stage& stage = bw::Stage::instance();
  stage.reset();
  stage.setViewSize(kWidth, kHeight);
  stage.setDesignResolution(kWidth, kHeight, bw::FitPolicy::FixedHeight);

  std::vector<bw::RefPtr<bw::Texture>> pictures;
  for (int i = 0; i < kPictures; ++i) pictures.push_back(bw::Texture::fromImage(makePicture(i)));
  bw::RefPtr<bw::Scene> scene = bw::Scene::create();
  for (const SpriteSpec& s : stressSprites(stress)) {
    bw::RefPtr<bw::Sprite> sprite = bw::Sprite::createWithTexture(pictures[s.picture]);
    sprite->setPosition(s.x, s.y);
    sprite->setScale(s.scale);
    sprite->setRotation(s.rotation);
    sprite->setFlipX(s.flipX);
    sprite->setOpacity(s.opacity);
    sprite->setColor(bw::Color3{s.r, s.g, s.b});
    scene->addChild(sprite);
  }
  stage.startScene(scene);
}

// One frame of the stress scene as our pass hands it over.
void recordStressFrame(StressScene scene, bw::bench::FrameRecorder& recorder) {
  bw::DrawPass pass(recorder);
  startStressScene(scene);
  pass.drawFrame();
  bw::Stage::instance().reset();
}

void ourRenderer(benchmark::State& state) {
  bw::bench::FrameRecorder recorder;
  recordStressFrame(stressSceneOf(state), recorder);
  std::unique_ptr<bw::OffscreenDrawing> drawing = bw::bench::startDrawing(state, kWidth, kHeight);
  if (!drawing) return;
  startStressScene(stressSceneOf(state));
  bw::bench::timeFramesAgainstFloor(state, *drawing, kWidth, kHeight);
  state.counters["quads"] = drawing->renderer().stats().quads;
  state.counters["pixels_filled"] = bw::bench::pixelsFilled(recorder.quads, recorder.world, kWidth,
                                                            kHeight);
  bw::Stage::instance().reset();
}
// The scenes both renderers draw: grouped and interleaved tinted sprites, and grouped untinted.
void stressScenes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"grouped", "tinted"})->Args({1, 1})->Args({0, 1})->Args({1, 0});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(ourRenderer)->Apply(stressScenes);

// The same quads through SDL_Renderer on "opengles2": each of our quads as two triangles of
// SDL_RenderGeometry, in window pixels (y down), with its picture, colours and blend.
void sdlRenderer(benchmark::State& state) {
  bw::bench::FrameRecorder recorder;
  recordStressFrame(stressSceneOf(state), recorder);
  bw::bench::SdlFrames sdl(state, kWidth, kHeight);
  if (!sdl.ready()) return;
  std::vector<SDL_Texture*> textures{nullptr};  // id 0, the plain texture: SDL's untextured
  for (const bw::bench::Picture& p : recorder.pictures) {
    SDL_Texture* texture = sdl.upload(p.rgba, p.width, p.height);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures.push_back(texture);
  }
  const bw::RenderRect world = recorder.world;
  const float sx = kWidth / world.width, sy = kHeight / world.height;
  std::vector<SDL_Vertex> corners;
  for (const bw::bench::RecordedQuad& q : recorder.quads)
    for (const bw::Vertex& v : q.quad.corners)
      corners.push_back(SDL_Vertex{{(v.x - world.x) * sx, (world.y + world.height - v.y) * sy},
                                   {v.r, v.g, v.b, v.a},
                                   {v.u, v.v}});
  const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
  sdl.timeFrames(state, [&] {
    for (size_t i = 0; i < recorder.quads.size(); ++i)
      SDL_RenderGeometry(sdl.renderer(), textures[recorder.quads[i].texture], &corners[i * 4], 4,
                         kTriangles, 6);
  });
  state.counters["quads"] = double(recorder.quads.size());
  state.counters["pixels_filled"] = bw::bench::pixelsFilled(recorder.quads, world, kWidth, kHeight);
}
BENCHMARK(sdlRenderer)->Apply(stressScenes);

// The walk alone: the same scene on the counting renderer (the CPU cost of a headless frame).
void drawPassWalk(benchmark::State& state) {
  bw::NullRenderer renderer;
  bw::DrawPass pass(renderer);
  bw::Stage& stage = bw::Stage::instance();
  stage.reset();
  stage.setViewSize(kWidth, kHeight);
  stage.setDesignResolution(kWidth, kHeight, bw::FitPolicy::FixedHeight);
  bw::RefPtr<bw::Texture> picture = bw::Texture::fromImage(makePicture(0));
  bw::RefPtr<bw::Scene> scene = bw::Scene::create();
  for (const SpriteSpec& s : stressSprites(StressScene{})) {
    bw::RefPtr<bw::Sprite> sprite = bw::Sprite::createWithTexture(picture);
    sprite->setPosition(s.x, s.y);
    sprite->setRotation(s.rotation);
    scene->addChild(sprite);
  }
  stage.startScene(scene);
  for (auto _ : state) pass.drawFrame();
  state.counters["sprites_per_s"] = benchmark::Counter(double(state.iterations()) * kSprites,
                                                       benchmark::Counter::kIsRate);
  stage.reset();
}
BENCHMARK(drawPassWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
