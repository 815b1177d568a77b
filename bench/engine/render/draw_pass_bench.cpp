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
#include "engine/platform/egl_offscreen.h"
#include "engine/platform/gles2_renderer.h"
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
  std::string why;
  auto offscreen = bw::EglOffscreen::create(kWidth, kHeight, &why);
  if (!offscreen) {
    state.SkipWithError(("EGL cannot start: " + why).c_str());
    return;
  }
  {
    auto renderer = bw::Gles2Renderer::create();
    bw::DrawPass pass(*renderer);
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
    pass.drawFrame();  // uploads the pictures
    offscreen->finish();

    for (auto _ : state) {
      pass.drawFrame();
      offscreen->finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    stage.reset();
  }
}
BENCHMARK(ourRenderer)->ArgName("grouped")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same sprites through SDL_Renderer on "opengles2", in a window of SDL's offscreen video
// driver (no display needed).
void sdlRenderer(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // our sprites are filtered linearly too
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengles2") {
    state.SkipWithError("no SDL opengles2 renderer");
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return;
  }
  auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

  std::vector<SDL_Texture*> pictures;
  for (int i = 0; i < kPictures; ++i) {
    bw::Image image = makePicture(i);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pictures.push_back(texture);
  }
  const std::vector<SpriteSpec> specs = stressSprites(state.range(0) == 1);
  auto drawFrame = [&] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const SpriteSpec& s : specs) {
      SDL_Texture* texture = pictures[s.picture];
      SDL_SetTextureAlphaMod(texture, s.opacity);
      SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
      const float size = kPictureSize * s.scale;
      // SDL's y grows downwards; the sprite's centre lands on the same pixel as ours.
      const SDL_FRect box{s.x - size / 2, kHeight - s.y - size / 2, size, size};
      SDL_RenderCopyExF(renderer, texture, nullptr, &box, s.rotation, nullptr,
                        s.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
    glFinish();
  };
  drawFrame();
  for (auto _ : state) drawFrame();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);

  for (SDL_Texture* texture : pictures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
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
