// The shared effects: praise voices and their cool-down, particle bursts, tool and popup
// movements with their sounds, pulses and sprites.
#include "app/effects.h"

#include <cmath>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

using testing::sceneApp;
using testing::sceneWithLayer;
using Files = std::vector<std::string>;

// A driver running one plain layer (at `surface` pixels); `layer()` is that layer.
class EffectsTest : public ::testing::Test {
 protected:
  // Each call replaces the driver, so a test that loops over cases gets a new app with empty
  // effect records each time. Nodes of the previous run must not be used afterwards. The default
  // surface equals the 1300 by 768 design area, so nothing is added to the height.
  void start(int width = 1300, int height = 768) {
    driver_ = std::make_unique<bw::TestDriver>(
        sceneApp([] { return sceneWithLayer([](bw::Layer&) {}); }),
        bw::DriverOptions{.surfaceWidth = width, .surfaceHeight = height});
    driver_->launch();
  }
  // Valid only after start(); until then there is no driver behind this or the other accessors.
  bw::TestDriver& driver() { return *driver_; }
  bw::Node* layer() { return driver_->mainLayer(); }
  // A node on the layer, for effects to run on.
  bw::Node* newNode() {
    // The local reference ends with this function, so it is the layer that keeps the returned node
    // alive. A test that lets an effect remove its node must hold a reference of its own.
    auto node = bw::Node::create();
    layer()->addChild(node);
    return node.get();
  }
  Files effectsStarted() { return driver_->effectsStarted(); }
  // Leaves out the empty names, so that counts such as two stops for three sounds cover real
  // effects only.
  Files effectsStopped() {
    Files files = driver_->effectsStopped();
    std::erase(files, "");  // stopping id 0, the effect never started, stops nothing
    return files;
  }

 private:
  std::unique_ptr<bw::TestDriver> driver_;
};

TEST_F(EffectsTest, PraiseFollowsTheDrawOfTheSharedGenerator) {
  // Indexed by the draw, 1 to 15; entry 0 is never drawn. Draws 12 to 15 are silent, four in
  // fifteen. The file names must match the effect's letter for letter, odd spelling included.
  const char* const kPraise[16] = {nullptr,
                                   "amazing.mp3",
                                   "awesome.mp3",
                                   "beautiful.mp3",
                                   "excellent.mp3",
                                   "fantastic.mp3",
                                   "great.mp3",
                                   "perfect.mp3",
                                   "welldone.mp3",
                                   "wonderful.mp3",
                                   "you_are_very_telented.mp3",
                                   "you_have_got_skills.mp3",
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
  start();
  bw::Node* guard = newNode();

  // The expected list is made by drawing ahead from the same generator, with the same range and
  // one draw per praise. Seeding it again below replays the sequence, so any additional draw in
  // between would shift every later voice.
  bw::Random::shared().seed(2024);
  Files expected;
  int silent = 0;
  for (int i = 0; i < 40; ++i) {
    const int draw = bw::Random::shared().intIn(1, 15);
    if (kPraise[draw])
      expected.push_back(kPraise[draw]);
    else
      ++silent;
  }
  // Without a silent draw the test would not show that silence also starts the cool-down and uses
  // up one draw.
  ASSERT_GT(silent, 0);  // the seed gives a few silent draws too

  bw::Random::shared().seed(2024);
  for (int i = 0; i < 40; ++i) {
    AppriciationSound(guard);
    // A shorter wait would let the cool-down refuse the next call, and the voices heard would no
    // longer line up with the draws.
    driver().wait(3.05);  // past the cool-down, also after a silent draw
  }
  EXPECT_EQ(effectsStarted(), expected);
}

TEST_F(EffectsTest, PraiseCoolsDownForThreeSecondsAndYieldsToOtherGuardActions) {
  start();
  music = false;  // the sound switch mutes only the music
  bw::Node* guard = newNode();

  // Draw until a voiced praise comes up, so the cool-down is seen holding a voice back.
  for (int i = 0; i < 20 && effectsStarted().empty(); ++i) {
    // Waits only after a silent draw, so that the loop ends with the voiced praise's cool-down
    // just begun. The limit of 20 keeps a praise that never sounds from looping forever.
    AppriciationSound(guard);
    if (effectsStarted().empty()) driver().wait(3.05);
  }
  ASSERT_EQ(effectsStarted().size(), 1u);

  driver().wait(2.9);
  AppriciationSound(guard);  // still cooling down
  EXPECT_EQ(effectsStarted().size(), 1u);
  // The refused call adds no second cool-down; the one running is still the first.
  EXPECT_EQ(guard->runningActionCount(), 1u);
  // Now 3.05 s after the voice: the refused call at 2.9 s has not made the cool-down longer.
  driver().wait(0.15);
  EXPECT_EQ(guard->runningActionCount(), 0u);

  // An action that has nothing to do with praise. The count staying at 1 shows that the refused
  // praise did not add its cool-down beside it.
  guard->runAction(bw::rotateBy(1, 90));
  AppriciationSound(guard);  // any action of the guard holds it back
  EXPECT_EQ(guard->runningActionCount(), 1u);
  EXPECT_EQ(effectsStarted().size(), 1u);

  TapSound();
  EXPECT_EQ(effectsStarted().back(), "TapSound.mp3");
}

TEST_F(EffectsTest, ParticleFileAndPlaceFollowTheLevel) {
  // Level 3 appears twice, to show that perActivity alone switches between the level's own burst
  // and the phase burst with its cheer.
  struct Case {
    int level;
    bool perActivity;
    const char* file;
    const char* sound;
  } cases[] = {
      {0, true, "ToolCompleteParti4.plist", "PARTICLE.mp3"},
      {1, true, "ToolCompleteParti5.plist", "PARTICLE.mp3"},
      {2, true, "ToolCompleteParti1.plist", "PARTICLE.mp3"},
      {3, true, "ToolCompleteParti4.plist", "PARTICLE.mp3"},
      {4, true, "ToolCompleteParti6.plist", "PARTICLE.mp3"},
      {5, true, "ToolCompleteParti5.plist", "PARTICLE.mp3"},
      {6, true, "ToolCompleteParti4.plist", "PARTICLE.mp3"},
      {7, true, "ToolCompleteParti4.plist", "PARTICLE.mp3"},
      {3, false, "PhaseComplete1.plist", "cheer.mp3"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    // AddParticle reads the level from this global, so it must be set before the call.
    WhichLevel = c.level;
    bw::ParticleSystem* effect = AddParticle(layer(), {400, 300}, false, false, 7, c.perActivity);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->file(), c.file);
    EXPECT_EQ(effect->parent(), layer());
    EXPECT_EQ(effect->localZOrder(), 7);
    // Only the per-activity burst uses the place passed in. The phase burst goes to the middle of
    // the 1300-point width, 10 points below the bottom edge.
    EXPECT_EQ(effect->position(), c.perActivity ? bw::Vec2(400, 300) : bw::Vec2(650, -10));
    // No frame has run since the call, so the sound is started by the call itself and not by a
    // delayed action.
    EXPECT_EQ(effectsStarted().back(), c.sound);
  }
}

TEST_F(EffectsTest, PhaseBurstStartsBelowATallScreen) {
  start(2048, 1536);
  // At the design width of 1300, a 2048 by 1536 surface is 1536 * 1300 / 2048 = 975 points high,
  // 207 more than 768. The phase burst starts lower by all of that: -10 - 207 = -217.
  ASSERT_FLOAT_EQ(HeightAdjust, 207);
  bw::ParticleSystem* effect = AddParticle(layer(), {1, 2}, true, true, 0, false);
  EXPECT_EQ(effect->position(), bw::Vec2(650, -217));
  EXPECT_FALSE(effect->isActive());  // stopped at once
  EXPECT_TRUE(effect->autoRemoveOnFinish());
  driver().wait(0.1);  // an effect without particles has finished: it has left
  EXPECT_EQ(driver().findByType("ParticleSystem").size(), 0u);
}

TEST_F(EffectsTest, EachToolSoundStopsTheOneBeforeIt) {
  // The id points at the global in which the effect keeps its latest sound, which is how the next
  // one finds what to stop.
  struct Case {
    void (*move)(bw::Node*, bw::Vec2, float);
    const char* file;
    unsigned int* id;
  } cases[] = {{ToolEntry, "panel_come.mp3", &SoundEntry},
               {ToolExit, "pop_up_close.mp3", &SoundExit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    start();
    bw::Node* tools[3] = {newNode(), newNode(), newNode()};
    // Delays of 0, 0.2 and 0.4 s with slides of 0.5 s: the last tool arrives at 0.9 s, inside the
    // 1 s wait below.
    for (int i = 0; i < 3; ++i) c.move(tools[i], {100.0f * (i + 1), 50}, 0.2f * i);
    EXPECT_TRUE(effectsStarted().empty());  // every sound waits for its delay
    driver().wait(1.0);

    // Three sounds start and two are stopped, each by its successor, which leaves the third
    // playing under the stored id.
    EXPECT_EQ(effectsStarted(), Files(3, c.file));
    EXPECT_EQ(effectsStopped(), Files(2, c.file));
    EXPECT_EQ(driver().effectsPlaying(), Files{c.file});
    EXPECT_TRUE(bw::Audio::shared().isEffectPlaying(*c.id));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tools[i]->position(), bw::Vec2(100.0f * (i + 1), 50));
  }
}

TEST_F(EffectsTest, EntryAndExitKeepTheirOwnSounds) {
  start();
  // The two sounds are kept under separate ids, so an exit right after an entry leaves the entry's
  // sound running.
  ToolEntry(newNode(), {0, 0}, 0);
  driver().wait(0.1);
  ToolExit(newNode(), {0, 0}, 0);
  driver().wait(0.1);
  EXPECT_TRUE(effectsStopped().empty());
  EXPECT_EQ(driver().effectsPlaying(), (Files{"panel_come.mp3", "pop_up_close.mp3"}));
}

TEST_F(EffectsTest, PopupsScaleInAndOutAndCloseRemovesThePopup) {
  start();
  bw::Node* popup = newNode();
  popup->setScale(0.2f);
  PopupOpen(popup, {999, 999}, 0.5f);
  // 0.45 s is still inside the 0.5 s delay; the further 0.6 s makes 1.05 s, past delay and scaling
  // together.
  driver().wait(0.45);
  EXPECT_TRUE(effectsStarted().empty());
  driver().wait(0.6);
  EXPECT_EQ(effectsStarted(), Files{"panel_come.mp3"});
  EXPECT_FLOAT_EQ(popup->scale(), 1.0f);
  EXPECT_EQ(popup->position(), bw::Vec2(0, 0));  // the position argument is not used

  // Closing takes the popup off the layer, and without this reference the node could be gone
  // before its scale and parent are read.
  bw::RefPtr<bw::Node> held = popup;
  PopupClose(popup, {999, 999}, 0.25f);
  // With a delay of 0.25 s the sound has played and the scaling is half done, so the popup must
  // still be on the layer. It leaves when the scaling ends at 0.75 s.
  driver().wait(0.5);
  EXPECT_EQ(effectsStarted().back(), "pop_up_close.mp3");
  EXPECT_EQ(popup->parent(), layer());
  driver().wait(0.3);
  EXPECT_FLOAT_EQ(popup->scale(), 0.0f);
  EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(EffectsTest, PulsesEndAtFullScale) {
  start();
  bw::Node* once = newNode();
  once->setScale(0.5f);
  ScaleInOutEffectOnce(once);
  bw::Node* endless = newNode();
  endless->setScale(3);
  ScaleInOutEffect(endless);

  // The pulses scale to fixed sizes, not relative to the start: from 0.5 the single one reaches
  // 1.1 after 0.2 s and 1.0 after 0.4 s.
  driver().wait(0.2);
  EXPECT_FLOAT_EQ(once->scale(), 1.1f);
  driver().wait(0.3);
  EXPECT_FLOAT_EQ(once->scale(), 1.0f);
  EXPECT_EQ(once->runningActionCount(), 0u);
  EXPECT_FLOAT_EQ(endless->scale(), 1.1f);
  // Brings the total to 6 s, six whole 1 s rounds of the endless pulse, so it is back at 1.0 but
  // its action is still running.
  driver().wait(5.5);
  EXPECT_FLOAT_EQ(endless->scale(), 1.0f);
  EXPECT_EQ(endless->runningActionCount(), 1u);
}

// The slides and pops against their timing: 0.5 s after the delay, the slides eased (back-out
// overshoots past the target, back-in winds up backwards first), the pops straight, the pulse in
// two 0.2 s halves. Each is read at whole frames after the call (delays of 0.1 s, six frames).
TEST_F(EffectsTest, SlidesAndPopsFollowTheirCurvesAndTimes) {
  // Both take the share of the slide that has passed, 0 to 1. At 0.35 s, after the 0.1 s delay, t
  // is 0.5: backOut gives about 1.088, 8.8 points past a target of 100, and backIn about -0.088,
  // 8.8 points the wrong way.
  auto backIn = [](double t) { return t * t * (2.70158 * t - 1.70158); };
  auto backOut = [](double t) { return 1 + (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158); };
  struct Case {
    const char* what;
    std::function<void(bw::Node*)> run;
    std::function<double(const bw::Node*)> read;
    std::vector<std::pair<double, double>> samples;  // seconds after the call, value
  };
  auto x = [](const bw::Node* n) { return double(n->positionX()); };
  auto scale = [](const bw::Node* n) { return double(n->scale()); };
  const Case cases[] = {
      {"ToolEntry",
       [](bw::Node* n) {
         ToolEntry(n, {100, 0}, 0.1f);
       },
       x,
       {{0.1, 0}, {0.2, 100 * backOut(0.2)}, {0.35, 100 * backOut(0.5)}, {0.6, 100}}},
      {"ToolExit",
       [](bw::Node* n) {
         ToolExit(n, {100, 0}, 0.1f);
       },
       x,
       {{0.1, 0}, {0.2, 100 * backIn(0.2)}, {0.35, 100 * backIn(0.5)}, {0.6, 100}}},
      {"PopupOpen",
       [](bw::Node* n) {
         n->setScale(0);
         PopupOpen(n, {}, 0.1f);
       },
       scale,
       {{0.1, 0}, {0.35, 0.5}, {0.6, 1}}},
      {"PopupClose",
       [](bw::Node* n) { PopupClose(n, {}, 0.1f); },
       scale,
       {{0.1, 1}, {0.35, 0.5}, {0.583, 1.0 / 30}}},
      {"ScaleInOutEffectOnce",
       [](bw::Node* n) { ScaleInOutEffectOnce(n); },
       scale,
       {{0.1, 1.05}, {0.2, 1.1}, {0.3, 1.05}, {0.4, 1}}},
      {"ScaleInOutEffect",
       [](bw::Node* n) { ScaleInOutEffect(n); },
       scale,
       {{0.25, 1.05}, {0.5, 1.1}, {1.0, 1}, {1.5, 1.1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new app for each case, so no action or sound of the one before is left to disturb the
    // frame count.
    start();
    // Held by reference because PopupClose removes its node from the layer.
    bw::RefPtr<bw::Node> node = newNode();
    c.run(node.get());
    uint64_t frames = 0;
    for (const auto& [seconds, value] : c.samples) {
      // Rounds to whole frames at 60 a second. PopupClose's 0.583 s becomes frame 35, one before
      // its end at frame 36, where 29 of 30 scaling frames have passed and the scale is 1/30.
      const uint64_t due = uint64_t(std::lround(seconds * 60));
      // Sample times count from the call, so only the difference is advanced; the samples must be
      // listed in rising order.
      driver().advanceFrames(due - frames);
      frames = due;
      EXPECT_NEAR(c.read(node.get()), value, 1e-3) << "at " << seconds;
    }
  }
}

TEST_F(EffectsTest, SpritesArePlacedAndMissingPartsAreQuiet) {
  start();
  bw::Sprite* plain = createSprite(layer(), "Nowhere.png", {10, 20});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->position(), bw::Vec2(10, 20));
  // Leaving out the z order means 0.
  EXPECT_EQ(plain->localZOrder(), 0);
  EXPECT_EQ(plain->imageFile(), "Nowhere.png");

  bw::Sprite* above = createSprite(layer(), "Nowhere.png", {1, 2}, 5);
  EXPECT_EQ(above->localZOrder(), 5);
  // The overload that takes a texture must place, order and attach its sprite just as the one that
  // takes a file name does.
  bw::Sprite* fromTexture = createSprite(layer(), plain->texture(), {3, 4}, -1);
  ASSERT_NE(fromTexture, nullptr);
  EXPECT_EQ(fromTexture->localZOrder(), -1);
  EXPECT_EQ(fromTexture->parent(), layer());

  // Clears what the sprites above may have logged, so the line looked for can only come from the
  // call without a parent.
  driver().clearLog();
  EXPECT_EQ(createSprite(nullptr, "Orphan.png", {0, 0}), nullptr);
  EXPECT_TRUE(driver().hasLogLine("createSprite: no parent for Orphan.png"));
}

TEST_F(EffectsTest, CallsWithoutANodeAreLoggedAndDoNothing) {
  start();
  struct Case {
    const char* line;
    std::function<void()> call;
  } cases[] = {
      {"AppriciationSound: no node", [] { AppriciationSound(nullptr); }},
      {"ToolEntry: no node",
       [] {
         ToolEntry(nullptr, {0, 0}, 0);
       }},
      {"ToolExit: no node",
       [] {
         ToolExit(nullptr, {0, 0}, 0);
       }},
      {"PopupOpen: no node",
       [] {
         PopupOpen(nullptr, {0, 0}, 0);
       }},
      {"PopupClose: no node",
       [] {
         PopupClose(nullptr, {0, 0}, 0);
       }},
      {"ScaleInOutEffectOnce: no node", [] { ScaleInOutEffectOnce(nullptr); }},
      {"ScaleInOutEffect: no node", [] { ScaleInOutEffect(nullptr); }},
      {"AddParticle: no parent for ToolCompleteParti5.plist",
       [] {
         // The file is chosen before the parent is checked, which is why the log line can name it.
         // ToolCompleteParti5.plist is the burst of levels 1 and 5.
         AddParticle(nullptr, {0, 0}, false, false, 0, true);
       }},
  };
  for (const Case& c : cases) {
    driver().clearLog();
    c.call();
    // Gives anything wrongly scheduled with a delay time to show itself. The log must then hold
    // exactly the one expected line.
    driver().wait(1);
    EXPECT_EQ(driver().logLines(), Files{c.line});
  }
  EXPECT_TRUE(effectsStarted().empty());
}

}  // namespace
}  // namespace brimwash
