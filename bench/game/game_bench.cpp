// The game's own figures, in one run:
//   WholeChain        the whole chain (title to the vehicle selection again) played headless by
//                     the players, every vehicle: game seconds per wall-clock second, and the
//                     process's peak memory once every vehicle has been through (its worst
//                     vehicle's peak is at most that);
//   LaunchToTitle     from nothing to the first drawn frame of the title, offscreen through
//                     the GLES 2 renderer (the surface, the engine, the app, the first frame);
//   WindowToTitle     the same in the window build (SDL's window, its GLES 2 context, the
//                     platform, the app, one step that draws and swaps), on whatever video
//                     driver SDL finds (its offscreen one where there is no display);
//   ScreenFrame       every screen's busiest moment at 1920 x 1080 (a menu settled, the loading
//                     screen under way, an activity at its middle: desktop/activity_middles.h),
//                     drawn through our GLES 2 renderer (Gles), against the fill floor sampled
//                     before and after on the same framebuffer (fill_floor.h), and, the same quads,
//                     through SDL_Renderer on its "opengles2" backend (Sdl), each frame waited for.
//                     SDL draws them with SDL_RenderGeometry, one call per run of quads with one
//                     texture and blend as ours batches; clips are kept, a render texture's
//                     picture (the colouring canvas) is drawn plain white.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "activities/players.h"
#include "app/chain_table.h"
#include "bench/engine/render/fill_floor.h"
#include "bench/engine/render/offscreen_frames.h"
#include "bench/engine/render/sdl_frames.h"
#include "bench/game/menu_steps.h"
#include "desktop/activity_middles.h"
#include "desktop/app_entry.h"
#include "desktop/node_points.h"
#include "desktop/window_game.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_pass.h"
#include "engine/testing/test_driver.h"
#include "app/setting_panel.h"

namespace {

using brimwash::worldCentre;
using brimwash::bench::pickVehicle;
using brimwash::bench::tapImage;

// Title, category and vehicle selection: on to `car` (cars) or `bike` of the set.
bool chooseVehicle(bw::TestDriver& driver, bool car, int number) {
  driver.wait(1.5);
  if (!tapImage(driver, "MainScreen_Play.png")) return false;
  driver.wait(1.5);
  if (!tapImage(driver, car ? "LS_Main_1.png" : "LS_Main_2.png")) return false;
  driver.wait(1.5);
  return pickVehicle(driver, car, number);
}

// Every activity through its player and its next button, back to the vehicle selection; ""
// when it got there, else why not.
std::string playChain(bw::TestDriver& driver) {
  driver.wait(1.5);
  for (int index = 1; index < brimwash::kChainLength; ++index) {
    const brimwash::PlayResult played = brimwash::playRunningScreen(driver);
    if (!played.finished) return driver.sceneName() + ": " + played.failure;
    driver.wait(1.1);
    bw::Node* next = driver.firstByTag(brimwash::SettingPanel::kNextTag);
    if (!next) return driver.sceneName() + ": no next button";
    driver.tap(worldCentre(*next));
    driver.wait(7.7);  // the loading screen, and the new screen's entry
  }
  return driver.sceneName() == "LevelScreen" ? "" : "ended on " + driver.sceneName();
}

long peakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Argument 0: all 21 vehicles one after another; v in 1 to 21: that one alone (cars 1 to 10,
// then motorbikes 1 to 11), for its own peak memory when run alone in a process.
void WholeChain(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0;
  const int only = int(state.range(0));
  for (auto _ : state) {
    for (int v = only ? only - 1 : 0; v < (only ? only : 21); ++v) {
      const bool car = v < 10;
      const int number = car ? v + 1 : v - 9;
      const auto start = std::chrono::steady_clock::now();
      bw::TestDriver driver(brimwash::createApplication,
                            {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
      driver.launch();
      if (!chooseVehicle(driver, car, number)) return state.SkipWithError("no vehicle selection");
      if (std::string why = playChain(driver); !why.empty())
        return state.SkipWithError(why.c_str());
      gameSeconds += driver.time();
      wallSeconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  state.counters["game_s_per_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_chain"] = gameSeconds / double(state.iterations() * (only ? 1 : 21));
  state.counters["peak_rss_MB"] = double(peakRssMegabytes());
}
BENCHMARK(WholeChain)->DenseRange(0, 21)->Unit(benchmark::kMillisecond)->Iterations(1);

// One launch playing the chain again and again, as a child does in one sitting: the memory after
// the first chain and after the last, so a chain that keeps what it no longer needs shows.
void ChainsInOneLaunch(benchmark::State& state) {
  const int chains = int(state.range(0));
  for (auto _ : state) {
    bw::TestDriver driver(brimwash::createApplication,
                          {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
    driver.launch();
    if (!chooseVehicle(driver, true, 1)) return state.SkipWithError("no vehicle selection");
    for (int chain = 0; chain < chains; ++chain) {
      if (std::string why = playChain(driver); !why.empty())
        return state.SkipWithError(why.c_str());
      if (chain == 0) state.counters["rss_after_first_MB"] = double(peakRssMegabytes());
      driver.wait(1.5);
      bw::Node* car = driver.firstByImage("LS_Car_1.png");
      if (!car) return state.SkipWithError("not back on the first car");
      driver.tap(worldCentre(*car));
    }
    state.counters["rss_after_last_MB"] = double(peakRssMegabytes());
  }
}
BENCHMARK(ChainsInOneLaunch)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// Cold start to the first frame of the title drawn and finished, offscreen at 1920 x 1080.
void LaunchToTitle(benchmark::State& state) {
  for (auto _ : state) {
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<bw::OffscreenDrawing> drawing = bw::OffscreenDrawing::create(1920, 1080, &why);
    if (!drawing) return state.SkipWithError(why.c_str());
    const auto surface = std::chrono::steady_clock::now();
    bw::TestDriver driver(brimwash::createApplication,
                          {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
    driver.launch();
    const auto launched = std::chrono::steady_clock::now();
    drawing->pass().drawFrame();
    drawing->surface().present();
    const auto drawn = std::chrono::steady_clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    state.counters["surface_ms"] = ms(surface - start).count();
    state.counters["launch_ms"] = ms(launched - surface).count();
    state.counters["first_frame_ms"] = ms(drawn - launched).count();
    if (driver.sceneName() != "MainScreen") return state.SkipWithError("no title");
  }
}
BENCHMARK(LaunchToTitle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void WindowToTitle(benchmark::State& state) {
  const std::string data = bw::makeFreshFolder();
  for (auto _ : state) {
    brimwash::WindowGame::Options options;
    options.width = 1920;
    options.height = 1080;
    options.assetsDir = BW_ASSETS;
    options.dataDir = data;
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<brimwash::WindowGame> game = brimwash::WindowGame::open(
        options, brimwash::createApplication, why);
    if (!game) return state.SkipWithError(("no window: " + why).c_str());
    const auto opened = std::chrono::steady_clock::now();
    game->step(0);
    const auto drawn = std::chrono::steady_clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    state.counters["open_ms"] = ms(opened - start).count();
    state.counters["first_frame_ms"] = ms(drawn - opened).count();
    state.counters["launch_ms"] = ms(drawn - start).count();
  }
}
BENCHMARK(WindowToTitle)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// ---- Every screen's busiest frame ---------------------------------------------------------------

// The screens in the chain's order: the title, the category, the vehicle selection, the loading
// screen, then the six activities.
constexpr const char* kScreens[] = {
    "MainScreen", "MainLevelScreen", "LevelScreen", "Loading_Screen", "JIgSaw",
    "Repairing",  "Cleaning",        "PetrolView",  "V1Tracing",      "RacingView"};
constexpr int kFirstActivity = 4;

// Calls `atMoment` once a frame from the engine's draw step while it is set (the app factory
// installs it on each fresh engine).
std::function<void()> momentWatch;

std::unique_ptr<bw::TestDriver> gameAt1080() {
  auto driver = std::make_unique<bw::TestDriver>(
      [] {
        bw::Stage::instance().setDrawCallback([] {
          if (momentWatch) momentWatch();
        });
        return brimwash::createApplication();
      },
      bw::DriverOptions{.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
  driver->launch();
  return driver;
}

// Plays to screen `screen` of kScreens (but the vehicle selection) and calls `atMoment` at its
// busiest; false (and why) when it does not get there.
bool playToMoment(bw::TestDriver& driver, int screen, const std::function<void()>& atMoment,
                  std::string& why) {
  driver.wait(1.5);
  if (screen == 1) tapImage(driver, "MainScreen_Play.png"), driver.wait(1.5);
  if (screen >= 3) {
    if (!chooseVehicle(driver, true, 1)) return why = "no vehicle selection", false;
    driver.wait(1.5);
    for (int index = 1; index <= (screen == 3 ? 1 : screen - kFirstActivity); ++index) {
      const brimwash::PlayResult played = brimwash::playRunningScreen(driver);
      if (!played.finished) return why = played.failure, false;
      driver.wait(1.1);
      bw::Node* next = driver.firstByTag(brimwash::SettingPanel::kNextTag);
      if (!next) return why = "no next button", false;
      driver.tap(worldCentre(*next));
      driver.wait(screen == 3 ? 2.0 : 7.7);
    }
  }
  if (driver.sceneName() != kScreens[screen])
    return why = "reached " + driver.sceneName() + ", not " + kScreens[screen], false;
  if (screen < kFirstActivity) {
    atMoment();
    return true;
  }
  bool done = false;
  momentWatch = [&] {
    bw::Node* layer = driver.mainLayer();
    if (done || !layer || !brimwash::isActivityHalfway(*layer)) return;
    done = true;
    atMoment();
  };
  brimwash::playRunningScreen(driver);
  momentWatch = {};
  if (!done) why = std::string(kScreens[screen]) + " never came to its middle";
  return done;
}

// The vehicle selection is timed before the car is tapped.
bool playToSelection(bw::TestDriver& driver, const std::function<void()>& atMoment) {
  driver.wait(1.5);
  tapImage(driver, "MainScreen_Play.png");
  driver.wait(1.5);
  tapImage(driver, "LS_Main_1.png");
  driver.wait(1.5);
  if (driver.sceneName() != "LevelScreen") return false;
  atMoment();
  return true;
}

bool reach(bw::TestDriver& driver, int screen, const std::function<void()>& atMoment,
           std::string& why) {
  if (screen == 2) {
    if (playToSelection(driver, atMoment)) return true;
    why = "no vehicle selection";
    return false;
  }
  return playToMoment(driver, screen, atMoment, why);
}

// --- The same quads through SDL_Renderer ---

struct RecordedQuad {
  bw::Quad quad;
  bw::TextureId texture;
  bw::BlendState blend;
  int clip;  // index into clips, -1 for none
};

// A frame as a list: the pictures and quads the draw pass hands over, with the clip in force.
class FrameRecorder : public bw::Renderer {
 public:
  bw::TextureId createTexture(int width, int height, const uint8_t* rgba) override {
    pictures.push_back(
        {width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * height * 4)});
    return bw::TextureId(pictures.size());
  }
  void destroyTexture(bw::TextureId) override {}
  void beginFrame(int, int, const bw::RenderRect& frameWorld) override {
    world = frameWorld;
    quads.clear();
  }
  void endFrame() override {}
  void clear(float, float, float, float) override {}
  void limitFrameTo(const bw::PixelRect&) override {}
  void drawQuad(const bw::Quad& quad, bw::TextureId texture, bw::BlendState blend) override {
    if (targetDepth_ == 0)
      quads.push_back({quad, texture, blend, clipStack_.empty() ? -1 : clipStack_.back()});
  }
  void flush() override {}
  void pushClip(const bw::RenderRect& rect) override {
    clips.push_back(rect);
    clipStack_.push_back(int(clips.size()) - 1);
  }
  void popClip() override {
    if (!clipStack_.empty()) clipStack_.pop_back();
  }
  bw::TargetId createTarget(int, int) override { return ++targets_; }
  void destroyTarget(bw::TargetId) override {}
  bw::TextureId targetTexture(bw::TargetId) const override { return bw::kPlainTexture; }
  void beginTarget(bw::TargetId, const bw::RenderRect&) override { ++targetDepth_; }
  void endTarget() override { --targetDepth_; }
  bool readTarget(bw::TargetId, std::vector<uint8_t>&) override { return false; }
  const bw::RenderStats& stats() const override { return stats_; }

  struct Picture {
    int width, height;
    std::vector<uint8_t> rgba;
  };
  std::vector<Picture> pictures;
  std::vector<RecordedQuad> quads;
  std::vector<bw::RenderRect> clips;
  bw::RenderRect world;

 private:
  std::vector<int> clipStack_;
  int targetDepth_ = 0;
  bw::TargetId targets_ = 0;
  bw::RenderStats stats_;
};

// One SDL_RenderGeometry call: a run of quads with one texture, blend and clip.
struct SdlBatch {
  size_t texture;
  SDL_BlendMode blend;
  int clip;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

std::vector<SdlBatch> toSdlBatches(const FrameRecorder& frame) {
  const float sx = 1920 / frame.world.width, sy = 1080 / frame.world.height;
  std::vector<SdlBatch> batches;
  for (const RecordedQuad& q : frame.quads) {
    const SDL_BlendMode blend = q.blend == bw::BlendState{bw::blend::One, bw::blend::One}
                                    ? SDL_BLENDMODE_ADD
                                    : SDL_BLENDMODE_BLEND;
    if (batches.empty() || batches.back().texture != q.texture || batches.back().blend != blend ||
        batches.back().clip != q.clip)
      batches.push_back({q.texture, blend, q.clip, {}, {}});
    SdlBatch& batch = batches.back();
    const int first = int(batch.vertices.size());
    for (const bw::Vertex& v : q.quad.corners)
      batch.vertices.push_back(
          {{(v.x - frame.world.x) * sx, (frame.world.y + frame.world.height - v.y) * sy},
           {v.r, v.g, v.b, v.a},
           {v.u, v.v}});
    for (int k : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + k);
  }
  return batches;
}

void ScreenFrameGles(benchmark::State& state) {
  std::unique_ptr<bw::OffscreenDrawing> drawing = bw::bench::startDrawing(state, 1920, 1080);
  if (!drawing) return;
  std::unique_ptr<bw::TestDriver> driver = gameAt1080();
  const int screen = int(state.range(0));
  state.SetLabel(kScreens[screen]);
  std::string why;
  const bool reached = reach(
      *driver, screen,
      [&] {
        bw::bench::timeFramesAgainstFloor(state, *drawing, 1920, 1080);
        state.counters["pixels_per_frame"] = state.counters["blended_pixels"] +
                                             state.counters["unblended_pixels"];
      },
      why);
  if (!reached) state.SkipWithError(why.c_str());
}
// A fixed number of frames: each run plays the chain up to its screen again, so a run sized by
// time alone would replay it several times over; 120 frames give the 95th percentile six above it.
BENCHMARK(ScreenFrameGles)
    ->DenseRange(0, 9)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ScreenFrameSdl(benchmark::State& state) {
  std::unique_ptr<bw::TestDriver> driver = gameAt1080();
  const int screen = int(state.range(0));
  state.SetLabel(kScreens[screen]);
  FrameRecorder frame;
  std::string why;
  const bool reached = reach(
      *driver, screen,
      [&] {
        bw::DrawPass pass(frame);
        pass.drawFrame();
      },
      why);
  if (!reached) return state.SkipWithError(why.c_str());
  const std::vector<SdlBatch> batches = toSdlBatches(frame);

  bw::bench::SdlFrames sdl(state, 1920, 1080);
  if (!sdl.ready()) return;
  std::vector<SDL_Texture*> textures = {sdl.upload({255, 255, 255, 255}, 1, 1)};
  for (const FrameRecorder::Picture& p : frame.pictures)
    textures.push_back(sdl.upload(p.rgba, p.width, p.height));
  const float sx = 1920 / frame.world.width, sy = 1080 / frame.world.height;
  sdl.timeFrames(state, [&] {
    for (const SdlBatch& batch : batches) {
      if (batch.clip >= 0) {
        const bw::RenderRect& c = frame.clips[size_t(batch.clip)];
        const SDL_Rect rect{int((c.x - frame.world.x) * sx),
                            int((frame.world.y + frame.world.height - c.y - c.height) * sy),
                            int(c.width * sx), int(c.height * sy)};
        SDL_RenderSetClipRect(sdl.renderer(), &rect);
      } else {
        SDL_RenderSetClipRect(sdl.renderer(), nullptr);
      }
      SDL_Texture* texture = textures[batch.texture];
      SDL_SetTextureBlendMode(texture, batch.blend);
      SDL_RenderGeometry(sdl.renderer(), texture, batch.vertices.data(), int(batch.vertices.size()),
                         batch.indices.data(), int(batch.indices.size()));
    }
  });
  state.counters["draw_calls"] = double(batches.size());
  state.counters["quads"] = double(frame.quads.size());
}
BENCHMARK(ScreenFrameSdl)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
