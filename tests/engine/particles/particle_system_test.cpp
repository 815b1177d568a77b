/*
 * Runs ParticleSystem nodes inside a live stage and checks how they load, draw, follow their
 * parents and leave the scene. The fixture resets the stage, points asset lookup at the fixture
 * and scratch folders and collects log lines; tests then create a system by file name, add it to
 * the scene and advance whole frames. Particle behaviour is read through emitter(), and drawn
 * output through collectSquares(). The stage, asset folders, log sink and random generator are
 * shared state, so SetUp prepares them and TearDown puts back all but the random seed, which the
 * next SetUp sets again.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/stage.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "tests/engine/particles/particle_fixtures.h"

namespace bw {
namespace {

using namespace bw::testing;
namespace fs = std::filesystem;

// A fresh engine running an empty scene, with the particle fixtures and a scratch folder as
// assets, and the log lines collected.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage::instance().reset();
    Random::shared().seed(5);
    // The process id and test name keep tests that run in parallel out of each other's folders.
    scratch_ = fs::temp_directory_path() /
               ("bw_particle_system_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(scratch_);
    // Both folders serve plain names, so create() finds shipped fixtures and files written by
    // asset() alike.
    setAssetDirs({fixturePath(""), scratch_.string()});
    setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    scene_ = Scene::create();
    Stage::instance().startScene(scene_);
  }
  void TearDown() override {
    Stage::instance().reset();
    // The sink captures this fixture, so it must be taken out before the fixture is destroyed.
    setLogSink(nullptr);
    setAssetDirs({});
    fs::remove_all(scratch_);
  }

  // Writes a particle file into the scratch assets.
  std::string asset(const std::string& name, const std::string& text) {
    // The bare name is returned, not the path, because create() looks files up by name in the
    // asset folders.
    writeText((scratch_ / name).string(), text);
    return name;
  }
  // Rounds to whole frames at 60 a second, so 1.2 s is 72 frames.
  void seconds(float s) { Stage::instance().advanceFrames(int(std::lround(s * 60))); }

  // The live particles' places in world space.
  static std::vector<Vec2> worldPlaces(const ParticleSystem& system) {
    // Square centres are in the system's own space, which moves with the node. Converting them to
    // world space makes places comparable before and after a move.
    std::vector<ParticleSquare> squares;
    system.collectSquares(squares);
    std::vector<Vec2> places;
    for (const ParticleSquare& s : squares) places.push_back(system.localToWorld(s.center));
    return places;
  }

  fs::path scratch_;
  std::vector<std::string> logs_;
  RefPtr<Scene> scene_;
};

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAnEmptyEffectAndOneLogLine) {
  asset("broken.plist", readText(fixturePath("malformed.plist")));
  for (const std::string file : {"NoSuchEffect.plist", "broken.plist"}) {
    SCOPED_TRACE(file);
    logs_.clear();
    RefPtr<ParticleSystem> kept = ParticleSystem::create(file);
    RefPtr<ParticleSystem> removed = ParticleSystem::create(file);  // the same file again
    EXPECT_TRUE(kept->isEmpty());
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->file(), file);
    // Two systems were made from the same bad file, yet just one line is logged: the second
    // creation must not report it again.
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("\"" + file + "\""), std::string::npos) << logs_[0];

    removed->setAutoRemoveOnFinish(true);
    scene_->addChild(kept);
    scene_->addChild(removed);
    seconds(0.1f);
    EXPECT_EQ(removed->parent(), nullptr);  // goes away on its first frame
    EXPECT_EQ(kept->parent(), scene_.get());
    std::vector<ParticleSquare> squares;
    kept->collectSquares(squares);
    EXPECT_TRUE(squares.empty());
    // Takes the surviving system out so that the next file starts with an empty scene.
    kept->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, FiniteEffectRemovesItselfOnceItsLastParticleIsGone) {
  RefPtr<ParticleSystem> burst = ParticleSystem::create("gravity.plist");  // 0.5 s, life 1-1.5 s
  burst->setAutoRemoveOnFinish(true);
  scene_->addChild(burst, 100);
  // Emission ended at 0.5 s, but a particle born near then lives until at least 1.5 s, so at 1.2 s
  // the node must still be there.
  seconds(1.2f);
  EXPECT_FALSE(burst->isActive());
  EXPECT_FALSE(burst->emitter().particles().empty());
  EXPECT_EQ(burst->parent(), scene_.get());
  // Now at 2.2 s, past the latest possible death at 0.5 + 1.5 = 2 s. The RefPtr keeps the node
  // alive after the scene lets go, so it can still be asked for its state.
  seconds(1);
  EXPECT_EQ(burst->parent(), nullptr);
  EXPECT_TRUE(burst->isFinished());
}

TEST_F(ParticleSystemTest, EndlessEffectsAndTheEndlessDurationOverrideKeepEmitting) {
  RefPtr<ParticleSystem> endless = ParticleSystem::create("radius.plist");
  RefPtr<ParticleSystem> overridden = ParticleSystem::create("gravity.plist");
  overridden->setDuration(kEndless);
  for (auto& system : {endless, overridden}) {
    // With automatic removal on, an effect that wrongly finished would lose its parent, which the
    // check after the run would show.
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
  }
  // Far longer than the 2 s the gravity effect could last with its own duration.
  seconds(10);
  for (auto& system : {endless, overridden}) {
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->parent(), scene_.get());
    EXPECT_GT(system->emitter().particles().size(), 10u);
  }
  EXPECT_EQ(overridden->duration(), kEndless);
}

TEST_F(ParticleSystemTest, AnEffectTakenOutWithCleanupRunsAgainWhenAddedBack) {
  RefPtr<ParticleSystem> system = ParticleSystem::create("radius.plist");
  scene_->addChild(system);
  seconds(0.5f);
  system->removeFromParent();  // with cleanup: its schedules end
  scene_->addChild(system);
  // Taken before any new frame runs. At 1 s in total none of the 2 s particles has died, so the
  // count can only grow if the emitter is being updated again.
  const size_t before = system->emitter().particles().size();
  const float elapsed = system->emitter().elapsed();
  seconds(0.5f);
  EXPECT_GT(system->emitter().elapsed(), elapsed);
  EXPECT_GT(system->emitter().particles().size(), before);
}

TEST_F(ParticleSystemTest, StoppedEffectPlaysOutThenLeaves) {
  RefPtr<ParticleSystem> system = ParticleSystem::create("radius.plist");
  system->setAutoRemoveOnFinish(true);
  scene_->addChild(system);
  seconds(1.5f);
  system->stop();
  const size_t out = system->emitter().particles().size();
  ASSERT_GT(out, 0u);
  seconds(1);  // particles live 2 s: the first third of them is gone
  EXPECT_LT(system->emitter().particles().size(), out);
  EXPECT_EQ(system->parent(), scene_.get());
  // 3.6 s since the start: the last particle, born near the stop at 1.5 s, ended near 3.5 s.
  seconds(1.1f);
  EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticleSystemTest, ColourOverridesReachTheDrawnSquares) {
  RefPtr<ParticleSystem> system = ParticleSystem::create("gravity.plist");
  // Start and end colours are the same, so the colour does not drift with age, and these fractions
  // are exact in binary, which allows an exact comparison.
  system->setStartColor({0.25f, 0.5f, 1, 1});
  system->setStartColorVariance({});
  system->setEndColor({0.25f, 0.5f, 1, 1});
  system->setEndColorVariance({});
  scene_->addChild(system);
  seconds(0.3f);
  std::vector<ParticleSquare> squares;
  system->collectSquares(squares);
  ASSERT_FALSE(squares.empty());
  for (const ParticleSquare& s : squares) EXPECT_EQ(s.color, (ParticleColor{0.25f, 0.5f, 1, 1}));
}

TEST_F(ParticleSystemTest, TextureComesFromTheFileTheOverrideOrTheEmbeddedPicture) {
  savePngRgba((scratch_ / "bubble.png").string(), smallPicture());
  savePngRgba((scratch_ / "Greydot.png").string(), Image{1, 1, {128, 128, 128, 255}});

  RefPtr<ParticleSystem> named = ParticleSystem::create("gravity.plist");
  ASSERT_NE(named->texture(), nullptr);
  EXPECT_EQ(named->texture()->name(), "bubble.png");
  EXPECT_EQ(named->blendFunc(), (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));

  named->setTextureFile("Greydot.png");
  ASSERT_NE(named->texture(), nullptr);
  EXPECT_EQ(named->texture()->name(), "Greydot.png");

  // The embedded picture stands in for a named file that is not there, without a log line.
  const std::string data = base64(deflated(pngBytes(smallPicture()), true));
  asset("embedded.plist", plistWith({{"maxParticles", "5"},
                                     {"textureFileName", "<string>notShipped.png</string>"},
                                     {"textureImageData", "<string>" + data + "</string>"}}));
  RefPtr<ParticleSystem> embedded = ParticleSystem::create("embedded.plist");
  ASSERT_NE(embedded->texture(), nullptr);
  EXPECT_EQ(embedded->texture()->width(), 2);
  // The picture has pixels with alpha 128, 64 and 0. If colours were multiplied by alpha on
  // loading, the green 255 at alpha 128 would come back as about 128 and the comparison would
  // fail.
  EXPECT_EQ(embedded->texture()->pixels().rgba, smallPicture().rgba);
  EXPECT_TRUE(logs_.empty()) << logs_[0];

  // A burst made again (every placed piece makes one) decodes that picture no more.
  EXPECT_EQ(ParticleSystem::create("embedded.plist")->texture(), embedded->texture());
}

// A particle file names its picture; the name is looked for inside the asset folders only, so a
// file from outside cannot make the engine open whatever path it likes.
TEST_F(ParticleSystemTest, APictureNameLeavingTheAssetFoldersIsRefused) {
  // A real picture beside the scratch folder, so the cases that point to it are refused for where
  // it lies and not because nothing is there.
  const fs::path outside = scratch_.parent_path() / (scratch_.filename().string() + "_outside.png");
  savePngRgba(outside.string(), smallPicture());
  fs::create_directories(scratch_ / "sub");
  savePngRgba((scratch_ / "sub" / "bubble.png").string(), smallPicture());
  savePngRgba((scratch_ / "..bubble.png").string(), smallPicture());
  const std::string up = "../" + outside.filename().string();
  const struct {
    std::string name;
    bool taken;
  } cases[] = {
      {up, false},
      {"sub/../" + up, false},
      {outside.string(), false},  // absolute
      {"../../../../etc/passwd", false},
      {"sub/..", false},
      {"sub/bubble.png", true},
      {"..bubble.png", true},  // a name that starts with dots is still a name inside
  };
  // Each case gets a particle file name of its own, since a file that was already loaded may not
  // log its problem a second time.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs_.clear();
    const std::string picture = "<string>" + c.name + "</string>";
    const std::string file = asset(
        "named" + std::to_string(n++) + ".plist",
        plistWith({{"maxParticles", "5"}, {"textureFileName", picture}}));
    RefPtr<ParticleSystem> system = ParticleSystem::create(file);
    EXPECT_EQ(system->texture() != nullptr, c.taken);
    EXPECT_EQ(logs_.size(), c.taken ? 0u : 1u);
    // The count above is checked with EXPECT, which does not stop the test, so an empty log must
    // be ruled out before reading its first line.
    if (!c.taken && !logs_.empty()) {
      EXPECT_NE(logs_[0].find("outside the asset folders"), std::string::npos) << logs_[0];
    }
  }

  // The embedded picture stands in for a refused name.
  asset("embedded.plist",
        plistWith({{"maxParticles", "5"},
                   {"textureFileName", "<string>" + up + "</string>"},
                   {"textureImageData",
                    "<string>" + base64(deflated(pngBytes(smallPicture()), true)) + "</string>"}}));
  RefPtr<ParticleSystem> embedded = ParticleSystem::create("embedded.plist");
  ASSERT_NE(embedded->texture(), nullptr);
  // An embedded picture takes the name of its particle file, which tells it apart from one loaded
  // from disk.
  EXPECT_EQ(embedded->texture()->name(), "embedded.plist");
  // TearDown clears only the scratch folder, and this picture lies beside it.
  fs::remove(outside);
}

// Particles that stand still where they were born, to see which space they live in.
ParticleConfig stillEffect(PositionType type) {
  // One particle is born per frame at 60 a second, and a life of 100 s outlasts the few frames run
  // here. Equal sizes keep the square from changing.
  ParticleConfig c;
  c.maxParticles = 10;
  c.life = 100;
  c.emissionRate = 60;
  c.startSize = c.endSize = 4;
  c.positionType = type;
  return c;
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow) {
  struct Case {
    PositionType type;
    float shiftWhenEmitterMoves;
    float shiftWhenParentMoves;
  };
  // Free particles stay where they are in the world, Relative ones follow the parent but not the
  // emitter, and Grouped ones follow both.
  for (const Case& c : {Case{PositionType::Free, 0, 0}, Case{PositionType::Relative, 0, 50},
                        Case{PositionType::Grouped, 100, 50}}) {
    SCOPED_TRACE(int(c.type));
    RefPtr<Node> holder = Node::create();
    holder->setPosition(200, 300);
    holder->setScale(2);  // particles keep the emitter's units, so shifts are in world points
    scene_->addChild(holder);
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(stillEffect(c.type));
    system->setPosition(10, 10);
    holder->addChild(system);
    Stage::instance().advanceFrames(1);
    // Stopping after one frame leaves a single particle to track, so index 0 means the same one
    // throughout.
    system->stop();
    const std::vector<Vec2> before = worldPlaces(*system);
    ASSERT_EQ(before.size(), 1u);
    // The holder's scale applies to the child's position: 200 + 2 * 10 = 220 and 300 + 2 * 10 =
    // 320.
    EXPECT_EQ(before[0], Vec2(220, 320));

    system->setPosition(60, 10);  // 100 world points to the right
    Stage::instance().advanceFrames(1);
    EXPECT_NEAR(worldPlaces(*system)[0].x - before[0].x, c.shiftWhenEmitterMoves, 1e-3);

    // The emitter goes back first, so the shift from the starting place is due to the parent
    // alone. The holder itself is not scaled by anything, so moving it 50 counts as 50 in the
    // world.
    system->setPosition(10, 10);
    holder->setPosition(250, 300);
    Stage::instance().advanceFrames(1);
    EXPECT_NEAR(worldPlaces(*system)[0].x - before[0].x, c.shiftWhenParentMoves, 1e-3);
    holder->removeFromParent();
  }
}

}  // namespace
}  // namespace bw
