// Frames per second of a stress scene (2,000 sprites from 20 pictures at 1920 x 1080) through
// our draw pass and GLES 2 renderer on the offscreen context, and the same sprites through
// SDL2's own 2D renderer on its GLES 2 backend, side by side. Each frame is waited for, so the
// figures include the rasteriser's work (llvmpipe on machines without a GPU).
//
// Two orders of the same sprites: grouped (a picture's sprites follow each other, as in a
// screen's tree) and interleaved (every sprite changes picture: no two quads can share a draw).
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

std::vector<SpriteSpec> stressSprites(bool grouped) {
  bw::Random::shared().seed(7);
  auto& random = bw::Random::shared();
  std::vector<SpriteSpec> specs;
  for (int i = 0; i < kSprites; ++i) {
    const int picture = grouped ? i / (kSprites / kPictures) : i % kPictures;
    specs.push_back(SpriteSpec{picture, float(random.intIn(0, kWidth)), float(random.intIn(0, kHeight)),
                               0.5f + float(random.real01()), float(random.intIn(0, 359)),
                               random.intIn(0, 1) == 1, uint8_t(random.intIn(128, 255)),
                               uint8_t(random.intIn(128, 255)), 255, uint8_t(random.intIn(128, 255))});
  }
  return specs;
}

void ourRenderer(benchmark::State& state) {
  std::unique_ptr<bw::OffscreenDrawing> drawing = bw::bench::startDrawing(state, kWidth, kHeight);
  if (!drawing) return;
  bw::Stage& stage = bw::Stage::instance();
  stage.reset();
  stage.setViewSize(kWidth, kHeight);
  stage.setDesignResolution(kWidth, kHeight, bw::FitPolicy::FixedHeight);

  std::vector<bw::RefPtr<bw::Texture>> pictures;
  for (int i = 0; i < kPictures; ++i) pictures.push_back(bw::Texture::fromImage(makePicture(i)));
  bw::RefPtr<bw::Scene> scene = bw::Scene::create();
  for (const SpriteSpec& s : stressSprites(state.range(0) == 1)) {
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
  bw::bench::timeFrames(state, *drawing);
  stage.reset();
}
BENCHMARK(ourRenderer)->ArgName("grouped")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same sprites through SDL_Renderer on "opengles2", in a window of SDL's offscreen video
// driver (no display needed).
void sdlRenderer(benchmark::State& state) {
  bw::bench::SdlFrames sdl(state, kWidth, kHeight);
  if (!sdl.ready()) return;
  std::vector<SDL_Texture*> pictures;
  for (int i = 0; i < kPictures; ++i) {
    bw::Image image = makePicture(i);
    SDL_Texture* texture = sdl.upload(image.rgba, image.width, image.height);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pictures.push_back(texture);
  }
  const std::vector<SpriteSpec> specs = stressSprites(state.range(0) == 1);
  sdl.timeFrames(state, [&] {
    for (const SpriteSpec& s : specs) {
      SDL_Texture* texture = pictures[s.picture];
      SDL_SetTextureAlphaMod(texture, s.opacity);
      SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
      const float size = kPictureSize * s.scale;
      // SDL's y grows downwards; the sprite's centre lands on the same pixel as ours.
      const SDL_FRect box{s.x - size / 2, kHeight - s.y - size / 2, size, size};
      SDL_RenderCopyExF(sdl.renderer(), texture, nullptr, &box, s.rotation, nullptr,
                        s.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
  });
}
BENCHMARK(sdlRenderer)->ArgName("grouped")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  for (const SpriteSpec& s : stressSprites(true)) {
    bw::RefPtr<bw::Sprite> sprite = bw::Sprite::createWithTexture(picture);
    sprite->setPosition(s.x, s.y);
    sprite->setRotation(s.rotation);
    scene->addChild(sprite);
  }
  stage.startScene(scene);
  for (auto _ : state) pass.drawFrame();
  state.counters["sprites_per_s"] =
      benchmark::Counter(double(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
  stage.reset();
}
BENCHMARK(drawPassWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
