// The loading screen gets the next activity's pictures ready: the activity's first frame finds
// every picture it draws decoded, premultiplied and uploaded, for every vehicle; so do the
// screens whose pictures the screen before asks for from their tables on a first visit, and the
// title, whose pictures are decoded before the launch. The loader ends cleanly when the screen
// is left early, on a fresh engine, and past missing or broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "activities/jigsaw/jig_saw.h"
#include "activities/jigsaw/jigsaw_player.h"
#include "app/router.h"
#include "app/screen_pictures.h"
#include "engine/core/files.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"
#include "engine/render/picture_loader.h"
#include "menus/level_screen.h"
#include "menus/loading_screen.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "app/setting_panel.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

// Counts the uploads of each kind: straight pixels are premultiplied on the frame, the others
// were premultiplied ahead.
class CountingRenderer : public bw::NullRenderer {
 public:
  bw::TextureId createTexture(int width, int height, const uint8_t* rgba) override {
    ++straight;
    return NullRenderer::createTexture(width, height, rgba);
  }
  bw::TextureId createPremultipliedTexture(int width, int height, const uint8_t* rgba) override {
    ++ahead;
    return NullRenderer::createTexture(width, height, rgba);
  }
  int straight = 0;
  int ahead = 0;
};

// A game that draws its frames through a pass of the counting renderer.
struct DrawnGame {
  CountingRenderer renderer;
  bw::DrawPass pass{renderer};
  std::unique_ptr<bw::TestDriver> driver;

  explicit DrawnGame(SceneMaker make) : driver(sceneDriver(std::move(make))) {
    driver->launch();
    pass.makeActive();
    bw::Stage::instance().setDrawCallback([this] { pass.drawFrame(); });
  }

  int uploads() const { return renderer.straight + renderer.ahead; }
  // Frames until the running scene is no longer `scene` (-1 if it stays for `seconds`); the
  // uploads made in the frame of the change.
  int uploadsInFrameOfChangeFrom(const bw::Scene* scene, double seconds) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      const int before = uploads();
      driver->advanceFrames(1);
      if (bw::Stage::instance().runningScene() != scene) return uploads() - before;
    }
    return -1;
  }
};

void chooseVehicle(bool car, int number) {
  isCarLevelScreen = car;
  (car ? WhichCar : WhichBike) = number;
}

struct Vehicle {
  bool car;
  int number;
};

void PrintTo(const Vehicle& v, std::ostream* os) {
  *os << (v.car ? "car " : "motorbike ") << v.number;
}

std::vector<Vehicle> everyVehicle() {
  std::vector<Vehicle> all;
  for (int n = 1; n <= 10; ++n) all.push_back({true, n});
  for (int n = 1; n <= 11; ++n) all.push_back({false, n});
  return all;
}

class EveryVehicle : public ::testing::TestWithParam<Vehicle> {
 protected:
  // The game on a loading screen, with the vehicle of the test chosen.
  std::unique_ptr<DrawnGame> startOnLoadingScreen() {
    const Vehicle v = GetParam();
    return std::make_unique<DrawnGame>([v] {
      chooseVehicle(v.car, v.number);
      return Loading_Screen::createScene();
    });
  }

  struct Arrival {
    int uploadsInFirstFrame;  // -1: the activity never came
    int uploadedAhead;        // while the loading screen showed
  };
  // The loading screen before the activity at `index`, its asked pictures decoded, then on to
  // the activity.
  static Arrival throughLoadingScreenTo(DrawnGame& game, int index) {
    WhichLevel = index - 1;
    bw::Stage::instance().replaceScene(Loading_Screen::createScene());
    game.driver->advanceFrames(2);
    const bw::Scene* loading = bw::Stage::instance().runningScene();
    const int aheadBefore = game.renderer.ahead;
    bw::PictureLoader::instance().finishDecoding();
    const int uploads = game.uploadsInFrameOfChangeFrom(loading, Loading_Screen::kFillSeconds + 1);
    return Arrival{uploads, game.renderer.ahead - aheadBefore};
  }
};

// The first visit of each activity teaches its pictures; the second, after a loading screen,
// must then upload nothing on its first frame, and must load nothing it did not load the first
// time (the recorded list is the screen's list, whatever was drawn or not).
TEST_P(EveryVehicle, EachActivityStartsWithItsPicturesUploaded) {
  std::unique_ptr<DrawnGame> game = startOnLoadingScreen();
  bw::Stage& stage = bw::Stage::instance();
  stage.setDrawCallback(nullptr);  // learning needs no drawing, and decodes nothing then
  for (int index = 1; index < kChainLength; ++index) {
    stage.replaceScene(sceneForChainIndex(index));
    game->driver->advanceFrames(2);
  }
  stage.setDrawCallback([&game] { game->pass.drawFrame(); });
  for (int index = 1; index < kChainLength; ++index) {
    SCOPED_TRACE(chainSceneName(index));
    const std::vector<std::string> learnt = screenPictures(chainSceneName(index));
    ASSERT_FALSE(learnt.empty());
    const Arrival arrival = throughLoadingScreenTo(*game, index);
    EXPECT_EQ(arrival.uploadsInFirstFrame, 0);
    EXPECT_EQ(game->driver->sceneName(), chainSceneName(index));
    EXPECT_GT(arrival.uploadedAhead, 0);
    EXPECT_EQ(screenPictures(chainSceneName(index)), learnt);
  }
}

// On a first visit nothing is learnt: the list each activity's own tables give must hold every
// picture its first frame draws, for every vehicle.
TEST_P(EveryVehicle, EachActivityStartsWithItsPicturesUploadedOnItsFirstVisit) {
  std::unique_ptr<DrawnGame> game = startOnLoadingScreen();
  for (int index = 1; index < kChainLength; ++index) {
    SCOPED_TRACE(chainSceneName(index));
    ASSERT_TRUE(screenPictures(chainSceneName(index)).empty());
    EXPECT_FALSE(screenPicturesFromTables(chainSceneName(index), chosenVehicle()).empty());
    EXPECT_EQ(throughLoadingScreenTo(*game, index).uploadsInFirstFrame, 0);
    EXPECT_EQ(game->driver->sceneName(), chainSceneName(index));
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EveryVehicle, ::testing::ValuesIn(everyVehicle()),
                         [](const auto& test) {
                           return std::string(test.param.car ? "Car" : "Bike") +
                                  std::to_string(test.param.number);
                         });

// The screens no loading screen precedes, on their first visit: the screen before asks for their
// pictures from their tables while it shows, so their first frame uploads nothing.
// A screen asks at most a second after it starts (the finished jigsaw), and a child's tap on
// comes no sooner; then two pictures go up a frame.
constexpr int kUntilAsked = 70;
constexpr int kUntilUploaded = 30;

struct FirstVisit {
  const char* name;
  SceneMaker before;
  std::function<void(bw::TestDriver&)> leave;  // how the child goes on from the screen before
  const char* next;
};

// The vehicle selection showing vehicle `number` of a set, and the child's pick of it.
SceneMaker selectionShowing(bool car, int number) {
  return [car, number] {
    chooseVehicle(car, 1);
    counter = number;
    return LevelScreen::createScene();
  };
}
void pickShown(bw::TestDriver&) {
  (isCarLevelScreen ? WhichCar : WhichBike) = counter;
  RedirectView(1);
}

TEST(FirstVisit, TheNextScreenStartsWithItsPicturesUploaded) {
  const FirstVisit visits[] = {
      {"the category from the title", MainScreen::createScene,
       [](bw::TestDriver&) { bw::Stage::instance().replaceScene(MainLevelScreen::createScene()); },
       "MainLevelScreen"},
      {"car 3's jigsaw from the vehicle selection", selectionShowing(true, 3), pickShown, "JIgSaw"},
      {"motorbike 11's jigsaw from the vehicle selection", selectionShowing(false, 11), pickShown,
       "JIgSaw"},
      {"the loading screen from the finished jigsaw",
       [] {
         chooseVehicle(false, 2);
         return JIgSaw::createScene();
       },
       [](bw::TestDriver& driver) {
         ASSERT_TRUE(solveJigsaw(driver).completed);
         driver.advanceFrames(kUntilAsked);
         bw::PictureLoader::instance().finishDecoding();
         driver.advanceFrames(kUntilUploaded);
         driver.tap(centreOf(driver.firstByTag(SettingPanel::kNextTag)));
       },
       "Loading_Screen"},
  };
  for (const FirstVisit& visit : visits) {
    SCOPED_TRACE(visit.name);
    DrawnGame game(visit.before);
    game.driver->advanceFrames(kUntilAsked);
    bw::PictureLoader::instance().finishDecoding();
    game.driver->advanceFrames(kUntilUploaded);
    const bw::Scene* before = bw::Stage::instance().runningScene();
    EXPECT_TRUE(screenPictures(visit.next).empty());  // nothing learnt: a first visit
    visit.leave(*game.driver);
    EXPECT_EQ(game.uploadsInFrameOfChangeFrom(before, 2), 0);
    EXPECT_EQ(game.driver->sceneName(), visit.next);
  }
}

// The selection holds the jigsaw of the vehicle it shows, and only that: paging gives the old
// one's pictures back at once (their uploads too, or paging through the set would pile them up
// until the screen is left), and going back to the category lets every one go.
TEST(FirstVisit, TheSelectionHoldsTheShownVehiclesJigsaw) {
  DrawnGame game(selectionShowing(true, 1));
  bw::PictureLoader& loader = bw::PictureLoader::instance();
  bw::TextureStore& store = bw::TextureStore::instance();
  game.driver->advanceFrames(2);
  EXPECT_EQ(loader.screen(), "JIgSaw");
  EXPECT_EQ(loader.heldCount(), JIgSaw::pictureNames(true, 1).size());
  // Not held here: a holder of our own would look like a sprite showing it.
  const bw::Texture* car1 = store.get("J_Car1_Back.png").get();
  const bw::Texture* board = store.get("R_BBg.png").get();  // every vehicle's jigsaw shows it
  EXPECT_TRUE(car1->keepUploaded);
  loader.finishDecoding();
  game.driver->advanceFrames(kUntilUploaded);
  ASSERT_NE(car1->uploadedBy, nullptr);

  auto* screen = dynamic_cast<LevelScreen*>(game.driver->mainLayer());
  ASSERT_NE(screen, nullptr);
  tapOn(*game.driver, screen->nextArrow);
  game.driver->advanceFrames(1);
  EXPECT_EQ(counter, 2);
  EXPECT_FALSE(car1->keepUploaded);
  EXPECT_EQ(car1->uploadedBy, nullptr);
  EXPECT_EQ(car1->premultipliedPixels(), nullptr);
  EXPECT_NE(board->uploadedBy, nullptr);  // asked for again, kept
  EXPECT_TRUE(store.get("J_Car2_Back.png")->keepUploaded);
  EXPECT_EQ(loader.heldCount(), JIgSaw::pictureNames(true, 2).size());

  bw::Stage::instance().replaceScene(MainLevelScreen::createScene());
  game.driver->advanceFrames(1);
  EXPECT_EQ(loader.heldCount(), 0u);
  EXPECT_FALSE(store.get("J_Car2_Back.png")->keepUploaded);
}

// The title's pictures decoded before the launch go to the title's first frame, those of sprites
// it does not draw yet included (here the title, hidden); a file the launch finds in another
// folder than the one decoded is not taken.
TEST(PictureLoader, TheTitleTakesThePicturesDecodedBeforeTheLaunch) {
  bw::PictureLoader& loader = bw::PictureLoader::instance();
  const std::string copies = ::testing::TempDir() + "/before_launch";
  std::filesystem::create_directories(copies);
  std::filesystem::copy_file(std::string(BW_TEST_ASSETS) + "/MainScreen_Title.png",
                             copies + "/MainScreen_Title.png",
                             std::filesystem::copy_options::overwrite_existing);
  const struct {
    const char* name;
    std::string dir;
    bool taken;
  } cases[] = {{"the launch's folder", BW_TEST_ASSETS, true}, {"another folder", copies, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loader.decodeBeforeLaunch(c.dir, MainScreen::pictureNames());
    DrawnGame game(MainScreen::createScene);
    auto* title = dynamic_cast<MainScreen*>(game.driver->mainLayer());
    ASSERT_NE(title, nullptr);
    title->titleSprite->setVisible(false);
    game.driver->advanceFrames(1);
    EXPECT_EQ(loader.decodedBeforeLaunchCount(), 0u);  // taken or let go at the first frame
    const bw::Texture* picture = title->titleSprite->texture();
    EXPECT_EQ(picture->uploadedBy, nullptr);
    EXPECT_EQ(picture->premultipliedPixels() != nullptr, c.taken);
    EXPECT_NE(title->playButton->texture()->uploadedBy, nullptr);  // drawn either way
  }
}

// A picture file that is not a picture but for its header: the worker cannot decode it.
std::string brokenPicture(const std::string& dir) {
  const std::string path = dir + "/Broken_Picture.png";
  std::ifstream good(std::string(BW_TEST_ASSETS) + "/Loading_BG.png", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(good)), {});
  bytes.resize(64);  // the signature and the header, then nothing
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return "Broken_Picture.png";
}

bw::RefPtr<bw::Scene> plainScene() {
  return sceneWithLayer([](bw::Layer&) {});
}

// A picture wanted before the worker got to it is decoded once: by the first frame of the screen
// it was asked for, or by a draw of the running screen meanwhile (a canvas drawn while a screen
// is made), never once more by the worker.
TEST(PictureLoader, APictureWantedBeforeTheWorkerGotToItIsDecodedOnce) {
  bw::PictureLoader& loader = bw::PictureLoader::instance();
  const std::vector<std::string> names = {"Loading_BG.png", "LS_BG.png", "C_bg.png",
                                          "PetrolView_BG.png", "Loading_Rays.png"};
  auto showAll = [&names](bw::Layer& layer) {
    for (const std::string& name : names) layer.addChild(bw::Sprite::create(name));
  };
  const struct {
    const char* name;
    std::function<void(DrawnGame&)> want;
  } cases[] = {
      {"the first frame of the screen asked for",
       [&](DrawnGame&) {
         bw::Stage::instance().replaceScene(sceneWithLayer([&](bw::Layer& layer) {
           showAll(layer);
           layer.setClassName("Asked");
         }));
       }},
      {"a frame of the running screen",
       [&](DrawnGame& game) { showAll(*dynamic_cast<bw::Layer*>(game.driver->mainLayer())); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DrawnGame game(plainScene);
    const uint64_t before = bw::Texture::filesDecoded();
    loader.prefetch("Asked", names);
    c.want(game);
    game.driver->advanceFrames(1);
    loader.finishDecoding();
    game.driver->advanceFrames(2);
    EXPECT_EQ(bw::Texture::filesDecoded() - before, names.size());
    EXPECT_EQ(game.uploads(), int(names.size()));
  }
}

TEST(PictureLoader, EndsCleanly) {
  bw::PictureLoader& loader = bw::PictureLoader::instance();
  const std::vector<std::string> names = {"Loading_BG.png", "Loading_Rays.png"};
  {
    SCOPED_TRACE("a screen left for another than the one asked for");
    DrawnGame game(plainScene);
    loader.prefetch("JIgSaw", names);
    EXPECT_EQ(loader.heldCount(), 2u);
    bw::RefPtr<bw::Texture> held = bw::TextureStore::instance().get("Loading_BG.png");
    EXPECT_TRUE(held->keepUploaded);
    bw::Stage::instance().replaceScene(sceneForChainIndex(0));
    game.driver->advanceFrames(1);
    EXPECT_EQ(loader.heldCount(), 0u);
    EXPECT_FALSE(held->keepUploaded);
  }
  {
    SCOPED_TRACE("the screen asked for comes, and goes");
    DrawnGame game(plainScene);
    loader.prefetch("LevelScreen", names);
    loader.finishDecoding();
    game.driver->advanceFrames(2);
    bw::Stage::instance().replaceScene(sceneForChainIndex(0));
    game.driver->advanceFrames(1);
    EXPECT_EQ(loader.heldCount(), 2u);
    EXPECT_EQ(loader.uploadedCount(), 2u);
    bw::Stage::instance().replaceScene(plainScene());
    game.driver->advanceFrames(1);
    EXPECT_EQ(loader.heldCount(), 0u);
  }
  {
    SCOPED_TRACE("a fresh engine while pictures are held");
    bw::RefPtr<bw::Texture> old;
    {
      DrawnGame game(plainScene);
      loader.prefetch("JIgSaw", names);
      old = bw::TextureStore::instance().get("Loading_BG.png");
    }
    DrawnGame game(plainScene);
    loader.prefetch("JIgSaw", names);
    EXPECT_FALSE(old->keepUploaded);  // the old engine's pictures are let go
    EXPECT_NE(bw::TextureStore::instance().get("Loading_BG.png"), old);
    loader.finishDecoding();
    game.driver->advanceFrames(1);
    EXPECT_EQ(loader.heldCount(), 2u);
    EXPECT_EQ(loader.uploadedCount(), 2u);
  }
  {
    SCOPED_TRACE("missing and broken files: logged once each, as a screen's own load is");
    const std::string dir = ::testing::TempDir() + "/prefetch_broken";
    std::filesystem::create_directories(dir);
    DrawnGame game(plainScene);
    bw::addAssetDir(dir);
    const std::string broken = brokenPicture(dir);
    loader.prefetch("JIgSaw", {"No_Such_Picture.png", broken, "Loading_BG.png"});
    loader.finishDecoding();
    game.driver->advanceFrames(2);
    EXPECT_EQ(loader.heldCount(), 2u);
    EXPECT_EQ(loader.uploadedCount(), 1u);  // the broken one is left to the draw pass
    auto sprite = bw::Sprite::create(broken);
    game.driver->mainLayer()->addChild(sprite);
    game.driver->advanceFrames(2);
    // Each line goes on to say what is wrong with the file.
    auto linesStarting = [&](const std::string& start) {
      const std::vector<std::string>& lines = game.driver->logLines();
      return std::count_if(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_EQ(linesStarting("cannot load image \"No_Such_Picture.png\": missing"), 1);
    EXPECT_EQ(linesStarting("cannot decode image \"" + broken + "\": "), 1);
  }
}

}  // namespace
}  // namespace brimwash::testing
