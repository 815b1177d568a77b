// Each menu screen and popup against its tables: every sprite's picture, place, z-order, mirroring
// and anchor in the running tree, and its timed effects (durations, easing at sample times, touch
// locks, fades, pulses, bursts), and the settings panel's fan, sampled frame by frame. Played on a
// wide screen, so places counted from the left screen edge show.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/widgets/menu_item.h"
#include "engine/widgets/progress_bar.h"
#include "app/exit_popup.h"
#include "menus/level_screen.h"
#include "menus/loading_screen.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "app/numbered_name.h"
#include "menus/watch_ad_popup.h"
#include "tests/described.h"
#include "tests/menus/stub_activity.h"

namespace brimwash::testing {
namespace {

// --- Rows ----------------------------------------------------------------------------------------

// One described sprite. Its place is in its parent's space; `fromLeftEdge` places count from the
// screen's left edge (x − WidthAdjust), `fromParentCentre` ones from the centre of the parent's
// picture.
struct Row {
  std::string image;
  bw::Vec2 position;
  // From here on the fields have defaults, so a plain row gives just picture and place. Rows are
  // filled by position: to set a later field, those before it must be spelled out.
  int z = 0;
  std::string parent{};  // the parent's picture; "" for the screen's layer
  bool fromLeftEdge = false;
  bool fromParentCentre = false;
  bool flipX = false;
  bw::Vec2 anchor{0.5f, 0.5f};
};

// Every row is one sprite of `layer` (several sprites may share a picture: the row's parent and
// place tell them apart), with the row's z-order, mirroring and anchor.
void expectRowsIn(const bw::TestDriver& driver, const bw::Node* layer,
                  const std::vector<Row>& rows) {
  ASSERT_NE(layer, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.image + (row.parent.empty() ? "" : " in " + row.parent));
    bw::Vec2 place = row.position;
    if (row.fromLeftEdge) place.x -= WidthAdjust;
    const bw::Sprite* match = spriteInPlace(driver, layer, row.image, row.parent, place,
                                            row.fromParentCentre);
    ASSERT_NE(match, nullptr) << "no sprite with this picture in its place";
    EXPECT_EQ(match->localZOrder(), row.z);
    EXPECT_EQ(match->flipX(), row.flipX);
    EXPECT_EQ(match->anchorPoint(), row.anchor);
  }
}

// The rows of the running screen, whose layer is centred on the screen.
void expectRows(const bw::TestDriver& driver, const std::vector<Row>& rows) {
  const bw::Node* layer = driver.mainLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_NEAR(layer->positionX(), WidthAdjust, 1e-3) << "the layer is centred on the screen";
  expectRowsIn(driver, layer, rows);
}

// --- Timed effects -------------------------------------------------------------------------------

// The back-in and back-out curves of the slides and page turns (overshoot 1.70158).
double backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
// The mirror of the curve above, 1 - backIn(1 - t). backIn(0.5) is about -0.088 and backOut(0.5)
// about 1.088, so a scale driven by either goes past its end value on the way.
double backOut(double t) { return 1 + (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158); }

// A value of the running game read at a time after the effect started.
struct Sample {
  // Rounded to the nearest whole frame at 60 a second, so 0.383 means frame 23 and 0.417 frame 25,
  // one on each side of 0.4 s.
  double seconds;
  double value;
};

// An effect: what starts it (once the screen is up) and what is read of it afterwards.
struct Timed {
  const char* what;
  // Runs once, after launch. An effect that the screen starts by itself passes an empty function.
  std::function<void(bw::TestDriver&)> start;
  // Yes-or-no facts are returned as 1 or 0, so that one comparison serves all effects.
  std::function<double(bw::TestDriver&)> read;
  // In rising order of time, since the game is not wound back between samples.
  std::vector<Sample> samples;
  double tolerance = 1e-3;
};

// Plays each effect on a fresh screen, `settleFrames` after it is up, reading its value at each
// sample time (whole frames after the frame the effect started in).
void expectTimed(const std::function<std::unique_ptr<bw::TestDriver>()>& makeDriver,
                 const std::vector<Timed>& effects, uint64_t settleFrames = 0) {
  for (const Timed& effect : effects) {
    SCOPED_TRACE(effect.what);
    std::unique_ptr<bw::TestDriver> driver = makeDriver();
    driver->launch();
    driver->advanceFrames(settleFrames);
    const uint64_t started = driver->frames();
    effect.start(*driver);
    for (const Sample& sample : effect.samples) {
      const uint64_t due = started + uint64_t(std::lround(sample.seconds * 60));
      ASSERT_GE(due, driver->frames()) << "samples go forward in time";
      driver->advanceFrames(due - driver->frames());
      EXPECT_NEAR(effect.read(*driver), sample.value, effect.tolerance) << "at " << sample.seconds;
    }
  }
}

// Touches the node where it is drawn now; the touch begins in the current frame.
void touchOn(bw::TestDriver& driver, const bw::Node* node) {
  driver.touchDown(centreOf(node));
  driver.touchUp(centreOf(node));
}

// ASSERT needs a void function, so the missing picture is reported with ADD_FAILURE and null is
// returned.
bw::Node* imageNode(bw::TestDriver& driver, const std::string& image) {
  bw::Node* node = driver.firstByImage(image);
  if (!node) ADD_FAILURE() << "no " << image;
  return node;
}

// The cast is unchecked: use it just while this screen is the running one. Readers that may
// outlive their screen test the type or read the stage instead.
template <typename Screen>
Screen& screenOf(bw::TestDriver& driver) {
  return *static_cast<Screen*>(driver.mainLayer());
}

// 1 while the guard sprite's touch lock (or any of its actions) runs.
template <typename Screen>
double locked(bw::TestDriver& driver) {
  // The checked cast gives null once another screen has taken over, which then reads as 0, the
  // same as unlocked.
  auto* screen = dynamic_cast<Screen*>(driver.mainLayer());
  return screen && screen->isTouchLocked() ? 1 : 0;
}

// Used in pairs of samples, one shortly before the change of scene and one shortly after it.
double isShowing(bw::TestDriver& driver, const char* screen) {
  return driver.sceneName() == screen ? 1 : 0;
}

// Read from the stage rather than from a screen, so it carries on across the change of scene in
// the middle of a fade.
double veil(bw::TestDriver&) { return bw::Stage::instance().fadeVeilOpacity(); }

// 1 while the screen's first particle burst stands at `at` with z-order `z`.
std::function<double(bw::TestDriver&)> burstAt(bw::Vec2 at, int z) {
  return [at, z](bw::TestDriver& d) {
    const std::vector<bw::Node*> bursts = d.findByType("ParticleSystem");
    return !bursts.empty() && bursts[0]->position() == at && bursts[0]->localZOrder() == z ? 1.0
                                                                                           : 0.0;
  };
}

// A node's scale, for the pulses and the breathing.
std::function<double(bw::TestDriver&)> scaleOf(
    std::function<const bw::Node*(bw::TestDriver&)> node) {
  return [node](bw::TestDriver& d) { return double(node(d)->scale()); };
}

// Turns are read to within a frame's share of a degree or so, the veil to one step of 255.
constexpr double kDegrees = 1.5;
// A quarter of the way into a 1 s fade the veil is at 127.5 of 255, which the samples give as 128.
constexpr double kVeilSteps = 1;

const bw::DriverOptions kWide = surface(1920, 1080);

// --- Title screen --------------------------------------------------------------------------------

TEST(DescribedRows, TitleScreen) {
  auto driver = sceneDriver(MainScreen::createScene, kWide);
  driver->launch();
  expectRows(*driver,
             {
                 {"MainScreen_Backgrouns.png", {650, 384}, 0},
                 {"MainScreen_Title.png", {367, 601}, 3},
                 {"MainScreen_Play1.png", {0, -40}, -1, "MainScreen_Title.png", false, true},
                 {"MainScreen_Play.png", {225, 332}, 3},
                 {"MS_SoundOn.png", {293, 137}, 3},
                 {"MS_Car.png", {831, 242}, 0},
             });
}

TEST(DescribedEffects, TitleScreen) {
  auto rays = [](bw::TestDriver& d) { return imageNode(d, "MainScreen_Play1.png")->rotation(); };
  auto play = [](bw::TestDriver& d) { touchOn(d, screenOf<MainScreen>(d).playButton); };
  auto sound = [](bw::TestDriver& d) { touchOn(d, screenOf<MainScreen>(d).soundButton); };
  expectTimed(
      [] { return sceneDriver(MainScreen::createScene, kWide); },
      {
          {"rays turn once in 3.5 s",
           [](bw::TestDriver&) {},
           rays,
           {{0.875, 90}, {1.75, 180}, {2.625, 270}},
           kDegrees},
          // The category screen replaces the title at 0.4 s, so the 10 s show only
          // up to there.
          {"play locks the screen for 10 s", play, locked<MainScreen>, {{0.2, 1}, {0.383, 1}}},
          {"play bursts on the play button, over everything",
           play,
           burstAt({225, 332}, 1000),
           {{0, 1}}},
          // Our engine applies the breathing after the pop-in in every frame, so the
          // breathing's scale is what shows, from the start scale on.
          {"the title breathes down to 0.95 in 0.5 s and up in 0.5 s",
           [](bw::TestDriver&) {},
           scaleOf([](bw::TestDriver& d) { return screenOf<MainScreen>(d).titleSprite; }),
           {{0.25, 0.475}, {0.5, 0.95}, {0.75, 0.975}, {1.0, 1.0}, {1.25, 0.975}}},
          {"play breathes down to 0.95 in 0.8 s and up in 0.8 s",
           [](bw::TestDriver&) {},
           scaleOf([](bw::TestDriver& d) { return screenOf<MainScreen>(d).playButton; }),
           {{0.4, 0.725}, {0.8, 0.95}, {1.2, 0.975}, {1.6, 1.0}, {2.0, 0.975}}},
          {"play pulses, then the category screen follows at once",
           play,
           [](bw::TestDriver& d) { return isShowing(d, "MainLevelScreen"); },
           {{0.383, 0}, {0.417, 1}}},
          {"the sound switch locks for 0.4 s", sound, locked<MainScreen>, {{0.383, 1}, {0.417, 0}}},
          {"the sound switch pulses to 1.1 in 0.2 s and back in 0.2 s",
           sound,
           [](bw::TestDriver& d) { return screenOf<MainScreen>(d).soundButton->scale(); },
           {{0.1, 1.05}, {0.2, 1.1}, {0.3, 1.05}, {0.4, 1.0}}},
      });
}

// --- Category screen -----------------------------------------------------------------------------

TEST(DescribedRows, CategoryScreen) {
  auto driver = sceneDriver(MainLevelScreen::createScene, kWide);
  driver->launch();
  // The empty string keeps the layer as the parent and is there to reach the flag after it, which
  // ties the menu button to the left screen edge.
  expectRows(*driver, {
                          {"Setting_Menu.png", {60, 598}, 11, "", true},
                          {"LS_BG.png", {650, 384}, 1},
                          {"LS_Main_1.png", {351, 473}, 4},
                          {"LS_Main_2.png", {934, 473}, 4},
                      });
}

TEST(DescribedEffects, CategoryScreen) {
  auto back = [](bw::TestDriver& d) { touchOn(d, screenOf<MainLevelScreen>(d).backButton); };
  auto cars = [](bw::TestDriver& d) {
    touchOn(d, screenOf<MainLevelScreen>(d).categoryButtons[0]);
  };
  expectTimed(
      [] { return sceneDriver(MainLevelScreen::createScene, kWide); },
      {
          {"back fades to the title through black in 1 s",
           back,
           veil,
           {{0.25, 128}, {0.5, 255}, {0.75, 128}, {1.0, 0}},
           kVeilSteps},
          {"the title takes over at the fade's half",
           back,
           [](bw::TestDriver& d) { return isShowing(d, "MainScreen"); },
           {{0.483, 0}, {0.517, 1}}},
          {"back pulses to 0.9 in 0.15 s and back in 0.15 s",
           back,
           [](bw::TestDriver& d) { return screenOf<MainLevelScreen>(d).backButton->scale(); },
           {{0.15, 0.9}, {0.3, 1.0}}},
          {"a category bursts 60 points below its button, over everything",
           cars,
           burstAt({351, 413}, 1000),
           {{0, 1}}},
          {"a category locks for 9 s", cars, locked<MainLevelScreen>, {{0.083, 1}}},
          {"the selection follows 0.1 s later through a 0.5 s fade",
           cars,
           [](bw::TestDriver& d) { return isShowing(d, "LevelScreen"); },
           {{0.317, 0}, {0.383, 1}}},
      });
}

// The category buttons' breathing: wait 0.2 + 0.7 r1 s, down to 0.96 in 1 + 0.5 r2 s, up to 1 in
// 1 + 0.5 r3 s, the three reals drawn once per button as it is made, cars first.
TEST(DescribedEffects, CategoryButtonsBreatheWithTheirDrawnDurations) {
  struct Draws {
    double r[2][3];
  };
  auto draws = std::make_shared<Draws>();
  auto makeDriver = [draws] {
    return sceneDriver(
        [draws] {
          bw::Random copy = bw::Random::shared();  // the stream the buttons will draw from
          for (auto& button : draws->r)
            for (double& r : button) r = copy.real01();
          return MainLevelScreen::createScene();
        },
        kWide);
  };
  makeDriver()->launch();  // learns the draws of the driver's seed

  std::vector<Timed> effects;
  for (int i = 0; i < 2; ++i) {
    const double pause = 0.2 + 0.7 * draws->r[i][0];
    const double down = 1 + 0.5 * draws->r[i][1];
    const double up = 1 + 0.5 * draws->r[i][2];
    effects.push_back({i == 0 ? "the cars breathe" : "the motorbikes breathe",
                       [](bw::TestDriver&) {},
                       scaleOf([i](bw::TestDriver& d) {
                         return screenOf<MainLevelScreen>(d).categoryButtons[size_t(i)];
                       }),
                       {{pause - 0.05, 1.0},
                        {pause + down / 2, 0.98},
                        {pause + down, 0.96},
                        {pause + down + up / 2, 0.98},
                        {pause + down + up + pause - 0.05, 1.0},
                        {pause + down + up + pause + down / 2, 0.98}},
                       5e-4});
  }
  expectTimed(makeDriver, effects);
}

// --- Vehicle selection ---------------------------------------------------------------------------

std::unique_ptr<bw::TestDriver> carSelection(int page, bool firstLocked = false) {
  // The page is captured by value because the scene function may run after this helper has
  // returned.
  auto driver = sceneDriver(
      [page] {
        // Both globals are set directly before the scene is created, so what an earlier test left
        // in them does not decide which vehicles and which page come up.
        isCarLevelScreen = true;
        counter = page;
        return LevelScreen::createScene();
      },
      kWide);
  // Stored before the caller launches the driver. False makes vehicle 1 the locked one, whose
  // touch opens the popup.
  if (firstLocked) bw::SettingsStore::shared().setBool("WatchAdLevel1", false);
  return driver;
}

TEST(DescribedRows, VehicleSelection) {
  std::vector<Row> rows = {
      {"Setting_Menu.png", {60, 598}, 11, "", true},
      {"LS_BG.png", {650, 384}, 1},
      {"Setting_Next.png", {1220, 315}, 10},
      {"Setting_Next.png", {111, 315}, 10, "", false, false, /*flipX=*/true},
  };
  for (int n = 1; n <= LevelScreen::kCarCount; ++n) {
    const std::string car = numberedName("LS_Car_%d.png", n);
    rows.push_back({car, {690, 114}, 4, "", false, false, false, {0.5f, 0}});
    rows.push_back({"VideoPopupLock.png", {0, 0}, 4, car, false, true});
  }
  auto cars = carSelection(1);
  cars->launch();
  expectRows(*cars, rows);

  auto bikes = sceneDriver(
      [] {
        isCarLevelScreen = false;
        counter = 1;
        return LevelScreen::createScene();
      },
      kWide);
  bikes->launch();
  for (int n = 1; n <= LevelScreen::kBikeCount; ++n)
    expectRows(
        *bikes,
        {{numberedName("LS_Bike%d.png", n), {690, 114}, 4, "", false, false, false, {0.5f, 0}}});
}

TEST(DescribedEffects, VehicleSelection) {
  auto next = [](bw::TestDriver& d) { touchOn(d, screenOf<LevelScreen>(d).nextArrow); };
  auto back = [](bw::TestDriver& d) { touchOn(d, screenOf<LevelScreen>(d).backButton); };
  auto pick = [](bw::TestDriver& d) { touchOn(d, screenOf<LevelScreen>(d).vehicles[1]); };
  auto vehicleScale = [](int n) {
    return [n](bw::TestDriver& d) {
      return double(screenOf<LevelScreen>(d).vehicles[size_t(n)]->scale());
    };
  };
  auto popupScale = [](bw::TestDriver& d) {
    const bw::Node* popup = screenOf<LevelScreen>(d).childByTag(LevelScreen::kWatchAdPopupTag);
    return popup ? double(popup->scale()) : -1.0;
  };
  expectTimed(
      [] { return carSelection(1); },
      {
          {"the shown vehicle shrinks away in 0.3 s, backing in",
           next,
           vehicleScale(1),
           {{0.1, 1 - backIn(1.0 / 3)}, {0.15, 1 - backIn(0.5)}, {0.3, 0}}},
          {"the next one waits 0.3 s and grows in 0.3 s, overshooting",
           next,
           vehicleScale(2),
           {{0.3, 0}, {0.4, backOut(1.0 / 3)}, {0.45, backOut(0.5)}, {0.6, 1}}},
          {"a page turn locks for 0.7 s", next, locked<LevelScreen>, {{0.683, 1}, {0.717, 0}}},
          {"the next arrow pulses to 1.1 in 0.2 s and back in 0.2 s",
           next,
           scaleOf([](bw::TestDriver& d) { return screenOf<LevelScreen>(d).nextArrow; }),
           {{0.1, 1.05}, {0.2, 1.1}, {0.4, 1.0}}},
          {"back fades to the category screen in 1 s",
           back,
           veil,
           {{0.25, 128}, {0.5, 255}, {0.75, 128}},
           kVeilSteps},
          {"the category screen takes over at the fade's half",
           back,
           [](bw::TestDriver& d) { return isShowing(d, "MainLevelScreen"); },
           {{0.483, 0}, {0.517, 1}}},
          {"back pulses to 0.9 in 0.15 s and back in 0.15 s",
           back,
           scaleOf([](bw::TestDriver& d) { return screenOf<LevelScreen>(d).backButton; }),
           {{0.15, 0.9}, {0.3, 1.0}}},
          {"a pick bursts at the vehicle's foot, over everything",
           pick,
           burstAt({690, 114}, 1000),
           {{0, 1}}},
          // The jigsaw replaces the screen at 0.1 s: the 9 s lock shows up to there.
          {"a pick locks for 9 s", pick, locked<LevelScreen>, {{0.083, 1}}},
          {"the jigsaw opens 0.1 s after a pick",
           pick,
           [](bw::TestDriver& d) { return isShowing(d, "JIgSaw"); },
           {{0.083, 0}, {0.117, 1}}},
      });
  expectTimed([] { return carSelection(1, /*firstLocked=*/true); },
              {
                  {"a locked vehicle's popup grows from 0 in 0.5 s",
                   [](bw::TestDriver& d) { touchOn(d, screenOf<LevelScreen>(d).vehicles[1]); },
                   popupScale,
                   {{0, 0}, {0.25, 0.5}, {0.5, 1}}},
              });
}

// --- The watch-video popup -----------------------------------------------------------------------

// A veil: a black colour layer of `size` at opacity 150, scaled (sx, sy), under the popup's
// buttons.
void expectVeil(const bw::Node* veil, bw::Size size, bw::Vec2 scale) {
  ASSERT_NE(veil, nullptr);
  EXPECT_STREQ(veil->typeName(), "ColorLayer");
  EXPECT_EQ(veil->color(), (bw::Color3{0, 0, 0}));
  EXPECT_EQ(veil->opacity(), 150);
  EXPECT_NEAR(veil->contentSize().width, size.width, 1e-3);
  EXPECT_NEAR(veil->contentSize().height, size.height, 1e-3);
  EXPECT_EQ(veil->scaleX(), scale.x);
  EXPECT_EQ(veil->scaleY(), scale.y);
  EXPECT_EQ(veil->localZOrder(), 0);
}

// The popup as the vehicle selection shows it over a locked vehicle, grown to full size.
TEST(DescribedRows, WatchVideoPopup) {
  auto driver = carSelection(1, /*firstLocked=*/true);
  driver->launch();
  touchOn(*driver, screenOf<LevelScreen>(*driver).vehicles[1]);
  driver->wait(0.5);
  const bw::Node* popup = screenOf<LevelScreen>(*driver).childByTag(LevelScreen::kWatchAdPopupTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->position(), bw::Vec2(0, 0));
  expectVeil(popup->children().front().get(), {3900, 2304}, {3, 3});
  expectRowsIn(*driver, popup,
               {
                   {"VideoPopupPopup.png", {666, 327}, 0},
                   {"VideoPopupClose.png", {895, 540}, 0},
                   {"VideoPopupWatchButton.png", {676, 101}, 0},
               });
}

TEST(DescribedEffects, WatchVideoPopup) {
  auto popup = [](bw::TestDriver& d) -> WatchAdPopup& { return screenOf<WatchAdPopup>(d); };
  // The host holds the game clock while its video plays; here the video is taken to fail at
  // once, so the lock's own length shows.
  auto watch = [&](bw::TestDriver& d) {
    touchOn(d, popup(d).watchButton);
    bw::Stage::instance().resumeGameClock();
  };
  auto close = [&](bw::TestDriver& d) { touchOn(d, popup(d).closeButton); };
  expectTimed([] { return sceneDriver(WatchAdPopup::createScene, kWide); },
              {
                  {"watch locks for 0.5 s", watch, locked<WatchAdPopup>, {{0.483, 1}, {0.517, 0}}},
                  {"watch pulses to 1.1 in 0.2 s and back in 0.2 s",
                   watch,
                   scaleOf([&](bw::TestDriver& d) { return popup(d).watchButton; }),
                   {{0.2, 1.1}, {0.4, 1.0}}},
                  // The popup is gone at 0.5 s: the 1 s lock shows up to there.
                  {"close locks for 1 s", close, locked<WatchAdPopup>, {{0.1, 1}, {0.483, 1}}},
                  {"close pulses to 1.1 in 0.2 s and back in 0.2 s",
                   close,
                   scaleOf([&](bw::TestDriver& d) { return popup(d).closeButton; }),
                   {{0.2, 1.1}, {0.4, 1.0}}},
                  {"close shrinks the popup away in 0.5 s",
                   close,
                   [](bw::TestDriver& d) {
                     const bw::Node* layer = d.mainLayer();
                     return layer ? double(layer->scale()) : -1.0;
                   },
                   {{0.25, 0.5}, {0.483, 1.0 / 30}, {0.517, -1}}},
              });
}

// --- Loading screen ------------------------------------------------------------------------------

TEST(DescribedRows, LoadingScreen) {
  auto driver = sceneDriver(Loading_Screen::createScene, kWide);
  driver->launch();
  expectRows(*driver, {
                          {"Loading_BG.png", {650, 384}, 0},
                          {"Loading_Rays.png", {911, 263}, 0},
                          {"Loading_Car1.png", {903, 239}, 0},
                          {"Loading_Car2.png", {899, 299}, 0},
                          {"Loading_Car3.png", {817, 271}, 0},
                          {"Loading_Car4.png", {982, 271}, 0},
                          {"Loading_Text.png", {915, 161}, 0},
                          {"Loading_ProgressBack.png", {909, 207}, 0},
                      });
  // The bar: "Loading_Progress.png", centred on its frame, filling from its left end.
  const auto& screen = screenOf<Loading_Screen>(*driver);
  // The bar is reached through the screen and checked by hand, as its picture belongs to the
  // sprite inside it and its fill settings have no field in a row.
  const bw::ProgressBar* bar = screen.progressBar;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(imageOf(bar->parent()), "Loading_ProgressBack.png");
  const bw::Size frame = bar->parent()->contentSize();
  EXPECT_EQ(bar->position(), bw::Vec2(frame.width / 2, frame.height / 2));
  EXPECT_EQ(bar->sprite()->imageFile(), "Loading_Progress.png");
  // The x alone matters: with a change rate of (1, 0) the full height always shows, so the
  // midpoint's y has nothing to shift.
  EXPECT_EQ(bar->midpoint().x, 0);
  EXPECT_EQ(bar->barChangeRate(), bw::Vec2(1, 0));
}

TEST(DescribedEffects, LoadingScreen) {
  auto nothing = [](bw::TestDriver&) {};
  auto rotationOf = [](const char* image) {
    return [image](bw::TestDriver& d) { return double(imageNode(d, image)->rotation()); };
  };
  expectTimed([] { return sceneDriver(Loading_Screen::createScene, kWide); },
              {
                  {"the bar fills in 6 s",
                   nothing,
                   [](bw::TestDriver& d) {
                     return double(screenOf<Loading_Screen>(d).progressBar->percentage());
                   },
                   {{1.5, 25}, {3, 50}, {5.983, 100 * 359.0 / 360}}},
                  {"the rays turn once in 3.5 s",
                   nothing,
                   rotationOf("Loading_Rays.png"),
                   {{0.875, 90}, {1.75, 180}},
                   kDegrees},
                  {"the wheels turn back once in 2.5 s",
                   nothing,
                   rotationOf("Loading_Car3.png"),
                   {{0.625, -90}, {1.25, -180}},
                   kDegrees},
                  {"the back key's listener is off for the first second",
                   nothing,
                   [](bw::TestDriver& d) {
                     return screenOf<Loading_Screen>(d).keyListener->isEnabled() ? 1.0 : 0.0;
                   },
                   {{0.983, 0}, {1.017, 1}}},
              });
}

// --- Settings panel ------------------------------------------------------------------------------

SettingPanel& panelOf(bw::TestDriver& d) { return *activityOf(d)->settingPanel; }

// How far fan item 3 has gone from the settings button towards a spread of `step` points per item:
// 0 at the button, 1 at its place.
double fanSpread(bw::TestDriver& d, float extra) {
  const SettingPanel& panel = panelOf(d);
  const float step = panel.items[3]->boundingBox().height + extra;
  return (panel.items[0]->positionY() - panel.items[3]->positionY()) / (3 * step);
}

TEST(DescribedEffects, SettingsPanel) {
  auto settings = [](bw::TestDriver& d) { touchOn(d, panelOf(d).items[0]); };
  // The fan spread out and its buttons back on (1 s), then `then`.
  auto withFan = [](std::function<void(bw::TestDriver&)> then) {
    return [then](bw::TestDriver& d) {
      touchOn(d, panelOf(d).items[0]);
      d.advanceFrames(60);
      then(d);
    };
  };
  auto finish = [](bw::TestDriver& d) { panelOf(d).OpenSettingPanel(); };
  auto item = [](int i) {
    return [i](bw::TestDriver& d) -> const bw::Node* { return panelOf(d).items[size_t(i)]; };
  };
  auto enabled = [](int i) {
    return [i](bw::TestDriver& d) { return panelOf(d).items[size_t(i)]->isEnabled() ? 1.0 : 0.0; };
  };
  expectTimed([] { return sceneDriver(activity("Cleaning"), kWide); },
              {
                  {"the settings button pulses to 1.1 in 0.2 s and back in 0.2 s",
                   settings,
                   scaleOf(item(0)),
                   {{0.2, 1.1}, {0.4, 1.0}}},
                  {"the fan spreads in 1 s, overshooting",
                   settings,
                   [](bw::TestDriver& d) { return fanSpread(d, 0); },
                   {{0.25, backOut(0.25)}, {0.5, backOut(0.5)}, {1.0, 1}}},
                  {"a fan move turns every button off for 1 s",
                   settings,
                   enabled(0),
                   {{0.983, 0}, {1.017, 1}}},
                  {"the fan folds back in 1 s, evenly",
                   withFan(settings),
                   [](bw::TestDriver& d) { return fanSpread(d, 0); },
                   {{1.0, 1}, {1.5, 0.5}, {1.75, 0.25}}},
                  {"the menu button pulses to 1.1 in 0.2 s and back in 0.2 s",
                   withFan([](bw::TestDriver& d) { touchOn(d, panelOf(d).items[1]); }),
                   scaleOf(item(1)),
                   {{1.2, 1.1}, {1.4, 1.0}}},
                  {"the sound switch pulses to 1.1 in 0.2 s and back in 0.2 s",
                   withFan([](bw::TestDriver& d) { touchOn(d, panelOf(d).items[2]); }),
                   scaleOf(item(2)),
                   {{1.2, 1.1}, {1.4, 1.0}}},
                  {"finishing spreads the hidden fan 10 points wider in 1 s, overshooting",
                   finish,
                   [](bw::TestDriver& d) { return fanSpread(d, 10); },
                   {{0.25, backOut(0.25)}, {0.5, backOut(0.5)}, {1.0, 1}}},
                  {"finishing turns every button off for 1 s",
                   finish,
                   enabled(4),
                   {{0.983, 0}, {1.017, 1}}},
              },
              /*settleFrames=*/1);  // the panel takes taps once it has placed itself in its host
}

// --- Exit popup ----------------------------------------------------------------------------------

// The popup on an activity's panel, as the menu button opens it, on a wide screen.
TEST(DescribedRows, ExitPopup) {
  auto driver = sceneDriver(activity("Cleaning"), kWide);
  driver->launch();
  driver->advanceFrames(1);  // past the panel's re-centring
  SettingPanel& panel = panelOf(*driver);
  panel.addChild(makeLayer<ExitPopup>(), SettingPanel::kExitPopupZOrder,
                 SettingPanel::kExitPopupTag);
  const auto* popup = static_cast<ExitPopup*>(panel.childByTag(SettingPanel::kExitPopupTag));
  ASSERT_NE(popup, nullptr);
  const bw::Size win = bw::Stage::instance().visibleSize();
  expectVeil(popup->veil, win, {1, 4.25f});
  expectRowsIn(*driver, popup,
               {
                   {"Exit_Yes.png", {win.width - 185, 500}, 1},
                   {"Exit_No.png", {win.width - 185, 350}, 1},
                   {"Exit_More.png", {win.width - 185, 200}, 1},
               });
}

}  // namespace
}  // namespace brimwash::testing
