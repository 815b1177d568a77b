// Frames per second of the race's running frame at 1920 x 1080, car 1, with the generated
// pictures: the road scrolling under the vehicle, a road object, the fuel gauge, the settings
// button and a blast at its fullest (the car has just hit the step-2 obstacle).
//
// Our draw pass and GLES 2 renderer draw the running scene on the offscreen context; each frame
// is waited for, so the figures include the rasteriser's work (llvmpipe on machines without a
// GPU). Between frames the track layer moves down by what 1/60 s of the run scrolls (8 points),
// within one tile, so every frame shows two tiles in a new place; the engine itself does not
// advance (the blast keeps its particles).
//
// The road has 38 tiles of which two are on screen. The argument keeps all of them or only the
// few a scroll of one tile can bring on screen: the same quads, draw calls and times show that
// tiles outside the screen cost nothing per frame (the draw pass leaves out quads that cover no
// pixel of the screen before they reach the renderer). The one difference is the pictures
// counter: the pass uploads a sprite's picture before it culls its quad, so with the whole road
// the finish tile's picture is uploaded on the first frame, once, rather than when it comes into
// view near the end of the run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/racing/racing_player.h"
#include "activities/racing/racing_table.h"
#include "activities/racing/racing_view.h"
#include "bench/activities/activity_frames.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_driver.h"

namespace {

enum Tiles : int64_t { kAllTiles = 0, kOnScreenTilesOnly = 1 };

// Removes the road tiles that lie wholly outside the visible road, so only those on screen stay.
void keepOnScreenTiles(brimwash::RacingView& race) {
  const float top = bw::Stage::instance().visibleSize().height;
  std::vector<bw::Node*> away;
  for (const bw::RefPtr<bw::Node>& child : race.trackLayer->children()) {
    auto* tile = dynamic_cast<bw::Sprite*>(child.get());
    if (!tile || !tile->imageFile().starts_with("RacingView_BG")) continue;
    const bw::Rect box = tile->boundingBox();
    const float y = race.trackLayer->positionY();
    // Kept: the tiles a scroll of up to one tile can bring on screen.
    if (box.maxY() + y < -box.height || box.minY() + y > top) away.push_back(tile);
  }
  for (bw::Node* tile : away)
    if (tile != race.bgSprite) tile->removeFromParent();
}

// The race at 1920 x 1080, 0.15 s after the car hit the step-2 obstacle; null (and the reason in
// `why`) when the screen is not what it should be.
std::unique_ptr<bw::TestDriver> openCrashedRace(Tiles tiles, std::string& why) {
  auto driver = brimwash::bench::launchActivity(1, 6, brimwash::RacingView::createScene);
  brimwash::RacingView* race = brimwash::runningRacing(*driver);
  if (!race || !race->bgSprite || race->bgSprite->texture() == nullptr) {
    why = "no race, or no generated pictures in " + std::string(BW_ASSETS) +
          " (build the assets target)";
    return nullptr;
  }
  // Staying in the middle lane, the car meets the step-2 obstacle about 10 s into the run.
  for (int frame = 0; frame < 20 * 60 && !race->isRaceOver; ++frame) driver->advanceFrames(1);
  if (!race->isRaceOver) {
    why = "the car did not crash";
    return nullptr;
  }
  driver->wait(0.15);  // the blast at its fullest
  if (tiles == kOnScreenTilesOnly) keepOnScreenTiles(*race);
  return driver;
}

void runningFrame(benchmark::State& state) {
  brimwash::bench::ActivityFrames frames;
  if (!brimwash::bench::startActivity(state, frames,
                                      std::bind_front(openCrashedRace, Tiles(state.range(0)))))
    return;
  bw::TestDriver& driver = *frames.driver;
  brimwash::RacingView* race = brimwash::runningRacing(driver);
  std::vector<bw::ParticleSquare> blast;
  for (bw::Node* node : driver.findByType("ParticleSystem"))
    static_cast<bw::ParticleSystem*>(node)->collectSquares(blast);
  const float startY = race->trackLayer->positionY();
  const float tile = race->bgSprite->contentSize().height;

  float scrolled = 0;
  bw::bench::timeFrames(state, *frames.drawing, [&] {
    scrolled += 500.0f / 60.0f;
    if (scrolled >= tile) scrolled -= tile;
    race->trackLayer->setPositionY(startY + scrolled);
  });
  bw::bench::countQuadsAndPictures(state, *frames.drawing);
  state.counters["tiles"] = double(driver.findByImage("RacingView_BG2.png").size() +
                                   driver.findByImage("RacingView_BG1.png").size() +
                                   driver.findByImage("RacingView_BG3.png").size());
  state.counters["blast_particles"] = double(blast.size());
}
BENCHMARK(runningFrame)
    ->ArgName("on_screen_tiles_only")
    ->Arg(kAllTiles)
    ->Arg(kOnScreenTilesOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
