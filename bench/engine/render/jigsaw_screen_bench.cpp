// Frames per second of the real jigsaw screen at 1920 x 1080: car 1, cut into 14 pieces, with
// the generated pictures. Two moments of the screen: right after it is made (every piece parked
// out of sight, four thumbnails on the side panel) and with every piece out on the board at its
// place (the thumbnails still shown, the finished picture not yet swapped in).
//
// Our draw pass and GLES 2 renderer draw the running scene on the offscreen context; SDL2's own
// 2D renderer on its GLES 2 backend draws the same quads, taken from one frame of our pass, the
// way the stress benchmark (draw_pass_bench.cpp) draws its sprites. Each frame is waited for, so
// the figures include the rasteriser's work (llvmpipe on machines without a GPU). Only drawing
// is timed: the engine does not advance between frames.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "activities/jigsaw/jig_saw.h"
#include "activities/jigsaw/jigsaw_player.h"
#include "bench/activities/activity_frames.h"
#include "bench/engine/render/frame_recorder.h"
#include "bench/engine/render/offscreen_frames.h"
#include "bench/engine/render/screen_pixels.h"
#include "bench/engine/render/sdl_frames.h"
#include "engine/core/sprite.h"
#include "engine/render/draw_pass.h"
#include "engine/testing/test_driver.h"

namespace {

using brimwash::bench::kHeight;
using brimwash::bench::kWidth;

constexpr int kCarNumber = 1;  // the car with the most pieces
constexpr int kCarPieces = 14;

enum Board : int64_t { kPiecesParked = 0, kPiecesOut = 1 };

// The jigsaw running headless at 1920 x 1080, one frame after it was made, with its pieces laid
// out as `board` says. Null (and the reason in `why`) when the screen is not what it should be.
std::unique_ptr<bw::TestDriver> openJigsaw(Board board, std::string& why) {
  auto driver = brimwash::bench::launchActivity(kCarNumber, 1, brimwash::JIgSaw::createScene);
  driver->advanceFrames(1);
  brimwash::JIgSaw* jigsaw = brimwash::runningJigsaw(*driver);
  if (jigsaw == nullptr || jigsaw->backSprite == nullptr) {
    why = "the jigsaw screen did not open";
    return nullptr;
  }
  if (jigsaw->backSprite->texture() == nullptr) {
    why = "no generated pictures in " + std::string(BW_ASSETS) + " (build the assets target)";
    return nullptr;
  }
  if (jigsaw->pieceCount != kCarPieces) {
    why = "car 1 has " + std::to_string(jigsaw->pieceCount) + " pieces, not 14";
    return nullptr;
  }
  if (board == kPiecesOut) {
    // Each piece as if placed: on its target point, at a placed piece's depth.
    for (int i = 0; i < jigsaw->pieceCount; ++i) {
      jigsaw->pieces[i]->setPosition(jigsaw->targetPos[i]);
      jigsaw->pieces[i]->setLocalZOrder(1);
    }
  }
  return driver;
}

void ourRenderer(benchmark::State& state) {
  brimwash::bench::ActivityFrames frames;
  if (!brimwash::bench::startActivity(state, frames,
                                      std::bind_front(openJigsaw, Board(state.range(0)))))
    return;
  frames.drawing->pass().setSavingPixels(state.range(1) == 1);
  bw::bench::timeFrames(state, *frames.drawing);
  bw::bench::countQuadsAndPictures(state, *frames.drawing);
}
// savings: the draw pass's pixel savings on (1) or off (0, the plain draw).
BENCHMARK(ourRenderer)
    ->ArgNames({"pieces_out", "savings"})
    ->ArgsProduct({{kPiecesParked, kPiecesOut}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- The completion: the burst and the pieces fading ---------------------------------------------

// Frames timed from the last piece's snap: the pieces' 1 s fade, the settings panel coming in
// and the burst's particles, most of them gone by then.
constexpr int kCompletionFrames = 90;

// The jigsaw with every piece but the last placed by the player; the last is placed by
// completeJigsaw, inside the timed run.
std::unique_ptr<bw::TestDriver> openJigsawToLastPiece(std::string& why) {
  std::unique_ptr<bw::TestDriver> driver = openJigsaw(kPiecesParked, why);
  if (!driver) return nullptr;
  brimwash::JIgSaw* jigsaw = brimwash::runningJigsaw(*driver);
  for (int wait = 0; wait < 300 && !brimwash::jigsawTakesTouches(*jigsaw); ++wait)
    driver->advanceFrames(1);
  for (int placed = 0; placed < jigsaw->pieceCount - 1; ++placed) {
    const std::vector<int> offered = brimwash::offeredPieces(*jigsaw);
    why = offered.empty() ? "no thumbnail offered"
                          : brimwash::dragPieceHome(*driver, offered.front(), 0.2);
    if (!why.empty()) return nullptr;
  }
  return driver;
}

// The pixels one frame fills on the screen (overlaps counted again) and its quads, as our pass
// hands them over, a third of the way through.
void countPixels(benchmark::State& state) {
  bw::bench::FrameRecorder recorder;
  bw::DrawPass pass(recorder);
  pass.drawFrame();
  double area = 0;
  for (const bw::bench::RecordedQuad& q : recorder.quads)
    area += bw::bench::visibleArea(q.quad.corners, recorder.world);
  state.counters["pixels_per_frame"] = area *
                                       bw::bench::pixelsPerPoint(recorder.world, kWidth, kHeight);
  state.counters["quads"] = double(recorder.quads.size());
}

// Each iteration one whole completion of a fresh screen: every frame (an engine frame, then the
// frame drawn and waited for) timed alone, from the last snap on.
void completion(benchmark::State& state) {
  std::unique_ptr<bw::OffscreenDrawing> drawing = bw::bench::startDrawing(state, kWidth, kHeight);
  if (!drawing) return;
  bw::bench::FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    std::string why;
    std::unique_ptr<bw::TestDriver> driver = openJigsawToLastPiece(why);
    if (!driver) return state.SkipWithError(why.c_str());
    brimwash::JIgSaw* jigsaw = brimwash::runningJigsaw(*driver);
    bw::bench::drawAndPresent(*drawing);  // the screen's pictures uploaded
    const std::vector<int> last = brimwash::offeredPieces(*jigsaw);
    if (last.empty()) return state.SkipWithError("the last piece is not offered");
    why = brimwash::dragPieceHome(*driver, last.front(), 0.2);
    if (!why.empty()) return state.SkipWithError(why.c_str());
    state.ResumeTiming();
    // The first frame shows the snap as the drag left it (and uploads the finished picture).
    for (int frame = 0; frame < kCompletionFrames; ++frame) {
      times.start();
      if (frame > 0) driver->advanceFrames(1);
      bw::bench::drawAndPresent(*drawing);
      times.stop();
      if (frame == kCompletionFrames / 3) {
        state.PauseTiming();
        countPixels(state);
        state.ResumeTiming();
      }
    }
    state.counters["draw_calls"] = drawing->renderer().stats().drawCalls;
  }
  times.report(state);
}
BENCHMARK(completion)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// --- The same frame through SDL_Renderer ---------------------------------------------------------

// A quad as SDL_RenderCopyExF takes it: a box in window pixels (y down) turned clockwise by
// `angle` degrees about its centre, a rectangle of the picture, mirrored or not, and the tint.
struct SdlSprite {
  size_t picture;  // index into the SDL textures; 0 is a plain white one
  SDL_Rect source;
  SDL_FRect box;
  double angle;
  SDL_RendererFlip flip;
  SDL_BlendMode blend;
  uint8_t r, g, b, a;
};

// The recorded quad as an SDL sprite; false when SDL's sprite call cannot draw it the same way
// (a skewed or mirrored-by-geometry quad, uneven corner colours, a blend other than normal or
// additive).
bool toSdlSprite(const bw::bench::RecordedQuad& recorded, const bw::RenderRect& world,
                 const bw::bench::Picture* picture, SdlSprite& out) {
  const bw::Vertex& bl = recorded.quad.corners[0];
  const bw::Vertex& br = recorded.quad.corners[1];
  const bw::Vertex& tl = recorded.quad.corners[3];
  for (const bw::Vertex& v : recorded.quad.corners)
    if (v.r != bl.r || v.g != bl.g || v.b != bl.b || v.a != bl.a) return false;
  if (recorded.blend == bw::BlendState{})
    out.blend = SDL_BLENDMODE_BLEND;
  else if (recorded.blend == bw::BlendState{bw::blend::One, bw::blend::Zero})
    out.blend = SDL_BLENDMODE_NONE;  // an opaque quad our pass draws unblended
  else if (recorded.blend == bw::BlendState{bw::blend::One, bw::blend::One})
    out.blend = SDL_BLENDMODE_ADD;
  else
    return false;

  // World points to window pixels; y turns downwards.
  const float sx = kWidth / world.width, sy = kHeight / world.height;
  const float ax = (br.x - bl.x) * sx, ay = -(br.y - bl.y) * sy;  // the quad's x edge
  const float bx = (tl.x - bl.x) * sx, by = -(tl.y - bl.y) * sy;  // its y edge (up on screen)
  const float width = std::hypot(ax, ay), height = std::hypot(bx, by);
  // Upright and unmirrored: the y edge is the x edge turned a quarter anticlockwise on screen.
  // A sprite shrunk to nothing (a thumbnail not offered yet) stays an empty box, as in our pass.
  const bool empty = width == 0 || height == 0;
  const bool rightAngled = std::abs(ax * bx + ay * by) <= 1e-3f * width * height;
  if (!empty && (!rightAngled || ax * by - ay * bx > 0)) return false;

  const float centreX = ((bl.x + recorded.quad.corners[2].x) / 2 - world.x) * sx;
  const float centreY = (world.y + world.height - (bl.y + recorded.quad.corners[2].y) / 2) * sy;
  out.box = SDL_FRect{centreX - width / 2, centreY - height / 2, width, height};
  out.angle = empty ? 0 : std::atan2(ay, ax) * 180.0 / std::numbers::pi;

  const int pw = picture ? picture->width : 1, ph = picture ? picture->height : 1;
  const float u0 = std::min(bl.u, br.u), u1 = std::max(bl.u, br.u);
  const float v0 = std::min(tl.v, bl.v), v1 = std::max(tl.v, bl.v);
  out.source = SDL_Rect{int(std::lround(u0 * pw)), int(std::lround(v0 * ph)),
                        int(std::lround((u1 - u0) * pw)), int(std::lround((v1 - v0) * ph))};
  out.flip = SDL_RendererFlip((br.u < bl.u ? SDL_FLIP_HORIZONTAL : 0) |
                              (tl.v > bl.v ? SDL_FLIP_VERTICAL : 0));
  out.picture = recorded.texture;
  out.r = bl.r, out.g = bl.g, out.b = bl.b, out.a = bl.a;
  return true;
}

// One frame of the jigsaw through our draw pass, as pictures and SDL sprites.
struct SdlFrame {
  std::vector<bw::bench::Picture> pictures;
  std::vector<SdlSprite> sprites;
};

bool recordJigsawFrame(Board board, SdlFrame& frame, std::string& why) {
  bw::bench::FrameRecorder recorder;
  {
    bw::DrawPass pass(recorder);
    std::unique_ptr<bw::TestDriver> driver = openJigsaw(board, why);
    if (!driver) return false;
    pass.drawFrame();
  }
  if (recorder.usesClipsOrTargets) {
    why = "the screen draws through clips or render targets, which a sprite list cannot carry";
    return false;
  }
  for (const bw::bench::RecordedQuad& quad : recorder.quads) {
    const bw::bench::Picture* picture = quad.texture == bw::kPlainTexture
                                            ? nullptr
                                            : &recorder.pictures[quad.texture - 1];
    SdlSprite sprite{};
    if (!toSdlSprite(quad, recorder.world, picture, sprite)) {
      why = "a quad of the screen is not a plain sprite for SDL_RenderCopyExF";
      return false;
    }
    frame.sprites.push_back(sprite);
  }
  frame.pictures = std::move(recorder.pictures);
  return true;
}

// The jigsaw's sprites through SDL_Renderer on "opengles2", in a window of SDL's offscreen video
// driver (no display needed).
void sdlRenderer(benchmark::State& state) {
  std::string why;
  SdlFrame frame;
  if (!recordJigsawFrame(Board(state.range(0)), frame, why)) {
    state.SkipWithError(why.c_str());
    return;
  }

  bw::bench::SdlFrames sdl(state, kWidth, kHeight);
  if (!sdl.ready()) return;
  // Texture 0 is plain white, as in our renderer, for quads drawn in their colour alone.
  std::vector<SDL_Texture*> textures;
  const bw::bench::Picture white{1, 1, {255, 255, 255, 255}};
  textures.push_back(sdl.upload(white.rgba, white.width, white.height));
  for (const bw::bench::Picture& picture : frame.pictures)
    textures.push_back(sdl.upload(picture.rgba, picture.width, picture.height));

  sdl.timeFrames(state, [&] {
    for (const SdlSprite& s : frame.sprites) {
      SDL_Texture* texture = textures[s.picture];
      SDL_SetTextureBlendMode(texture, s.blend);
      SDL_SetTextureAlphaMod(texture, s.a);
      SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
      SDL_RenderCopyExF(sdl.renderer(), texture, &s.source, &s.box, s.angle, nullptr, s.flip);
    }
  });
  state.counters["quads"] = double(frame.sprites.size());
  state.counters["pictures"] = double(frame.pictures.size());
}
BENCHMARK(sdlRenderer)
    ->ArgName("pieces_out")
    ->Arg(kPiecesParked)
    ->Arg(kPiecesOut)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
