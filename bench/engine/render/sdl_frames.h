#pragma once
// The comparison the drawing benchmarks make: SDL's own 2D renderer on its "opengles2" backend,
// in a window of SDL's offscreen video driver (no display needed), drawing the same quads as our
// pass, each frame waited for like ours. To be fair it batches (SDL_HINT_RENDER_BATCHING) and
// draws into a target texture of the frame's size, as our offscreen drawing draws into a
// framebuffer object's texture rather than the window's surface.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bw::bench {

class SdlFrames {
 public:
  // Starts SDL, the window and the renderer; false from ready() (and the benchmark skipped with
  // the reason) when it cannot.
  SdlFrames(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // our sprites are filtered linearly too
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    started_ = true;
    window_ = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        std::string(info.name) != "opengles2") {
      state.SkipWithError("no SDL opengles2 renderer");
      return;
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (target_ == nullptr || SDL_SetRenderTarget(renderer_, target_) != 0) {
      state.SkipWithError("SDL cannot draw into a target texture");
      return;
    }
    glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  ~SdlFrames() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
  }
  SdlFrames(const SdlFrames&) = delete;
  SdlFrames& operator=(const SdlFrames&) = delete;

  bool ready() const { return glFinish_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }

  // A texture of RGBA pixels, destroyed with the renderer.
  SDL_Texture* upload(const std::vector<uint8_t>& rgba, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    textures_.push_back(texture);
    return texture;
  }

  // Draws a frame (cleared to black, then `draw`) once, then once per iteration, each waited
  // for; counts frames per second.
  void timeFrames(benchmark::State& state, const std::function<void()>& draw) {
    auto frame = [&] {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      draw();
      SDL_RenderFlush(renderer_);
      glFinish_();
    };
    frame();
    for (auto _ : state) frame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                               benchmark::Counter::kIsRate);
  }

 private:
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  void (*glFinish_)() = nullptr;
  std::vector<SDL_Texture*> textures_;
};

}  // namespace bw::bench
