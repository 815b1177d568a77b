/*
 * Builds sprites and particle bursts, plays sounds, and queues timed actions on nodes the caller
 * passes in. The createSprite overloads all end in addSprite, which attaches the new sprite to its
 * parent. The tool helpers play their sound from a callback inside the action sequence, so sound
 * and movement share one delay. They keep the effect id in a global, so the next slide of the same
 * kind can cut the earlier sound short.
 */
#include "app/effects.h"

#include "app/globals.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_system.h"

namespace brimwash {
namespace {

// How long a praise voice keeps the next one back.
constexpr float kPraiseCoolDown = 3.0f;
// Also the length of the popups' scaling, so a change here alters slides and popups together.
constexpr float kSlideSeconds = 0.5f;

// The parent holds the sprite after addChild, so the returned raw pointer does not own it. `what`
// serves the log line alone.
bw::Sprite* addSprite(bw::Node* parent, bw::RefPtr<bw::Sprite> sprite, const std::string& what,
                      bw::Vec2 position, int z) {
  if (!parent) {
    bw::logf("createSprite: no parent for %s", what.c_str());
    return nullptr;
  }
  sprite->setPosition(position);
  parent->addChild(sprite, z);
  return sprite.get();
}

// Stops the effect `id`, plays `file` and keeps its id there.
void replaceTrackedEffect(unsigned int& id, const char* file) {
  bw::Audio& audio = bw::Audio::shared();
  // Must come before the new id is stored: once `id` is overwritten, the earlier sound can no
  // longer be reached to stop it.
  audio.stopEffect(id);
  id = audio.playEffect(file);
}

// A call without its node has nothing to act on: it is logged and does nothing.
bool hasNode(const bw::Node* node, const char* function) {
  if (!node) bw::logf("%s: no node", function);
  return node != nullptr;
}

}  // namespace

bw::Sprite* createSprite(bw::Node* parent, const std::string& imageFile, bw::Vec2 position) {
  return createSprite(parent, imageFile, position, 0);
}

bw::Sprite* createSprite(bw::Node* parent, const std::string& imageFile, bw::Vec2 position, int z) {
  return addSprite(parent, bw::Sprite::create(imageFile), imageFile, position, z);
}

bw::Sprite* createSprite(bw::Node* parent, bw::Texture* texture, bw::Vec2 position, int z) {
  auto sprite = texture ? bw::Sprite::createWithTexture(texture) : bw::Sprite::create();
  return addSprite(parent, sprite, texture ? texture->name() : "an empty texture", position, z);
}

void PlaySound(const std::string& file) { bw::Audio::shared().playEffect(file); }

void TapSound() { PlaySound("TapSound.mp3"); }

void TapButtonSound() { PlaySound("TapSound.mp3"); }

void PlayBackgroundMusic(const std::string& file, float volume) {
  bw::Audio& audio = bw::Audio::shared();
  audio.stopBackgroundMusic();
  audio.playBackgroundMusic(file, true);
  audio.setBackgroundMusicVolume(volume);
}

// Draws count from 1 and the array from 0: draw 1 gives "amazing.mp3", draw 11 gives kPraise[10],
// "you_have_got_skills.mp3", and 12 gives null. The upper limit follows the array size, so a file
// added at the end turns one silent draw into a voice.
const char* praiseSoundFor(int draw) {
  static const char* const kPraise[] = {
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
  };
  if (draw < 1 || draw > int(std::size(kPraise))) return nullptr;
  return kPraise[draw - 1];
}

void AppriciationSound(bw::Node* guard) {
  // The null test comes first because the count is read through `guard`. A guard with an endless
  // action, such as ScaleInOutEffect, would block the voice for as long as that action runs.
  if (!hasNode(guard, "AppriciationSound") || guard->runningActionCount() > 0) return;
  guard->runAction(bw::delay(kPraiseCoolDown));
  if (const char* file = praiseSoundFor(bw::Random::shared().intIn(1, 15))) PlaySound(file);
}

const char* toolCompleteParticleFor(int level) {
  switch (level) {
    case 1: return "ToolCompleteParti5.plist";
    case 2: return "ToolCompleteParti1.plist";
    case 3: return "ToolCompleteParti4.plist";
    case 4: return "ToolCompleteParti6.plist";
    case 5: return "ToolCompleteParti5.plist";
    case 6: return "ToolCompleteParti4.plist";
    default: return "ToolCompleteParti4.plist";
  }
}

bw::Vec2 phaseParticlePosition() { return {650, -10 - HeightAdjust}; }

bw::ParticleSystem* AddParticle(bw::Node* parent, bw::Vec2 position, bool stopAtOnce,
                                bool autoRemove, int z, bool perActivity) {
  // Chosen before the parent check so that the log line can name the file.
  const char* file = perActivity ? toolCompleteParticleFor(WhichLevel) : "PhaseComplete1.plist";
  if (!parent) {
    bw::logf("AddParticle: no parent for %s", file);
    return nullptr;
  }
  auto effect = bw::ParticleSystem::create(file);
  // The caller's `position` is ignored for a whole-phase burst.
  effect->setPosition(perActivity ? position : phaseParticlePosition());
  parent->addChild(effect, z);
  effect->setAutoRemoveOnFinish(autoRemove);
  if (stopAtOnce) effect->stop();
  PlaySound(perActivity ? "PARTICLE.mp3" : "cheer.mp3");
  // With autoRemove the parent lets go of the effect once it finishes, so do not keep this pointer
  // beyond that without a reference.
  return effect.get();
}

// Adds to the node's running actions without stopping them, so a caller that reverses a slide
// midway has to stop the earlier one itself.
void ToolEntry(bw::Node* node, bw::Vec2 position, float delay) {
  if (!hasNode(node, "ToolEntry")) return;
  node->runAction(bw::sequence({
      bw::delay(delay),
      bw::callback([] { replaceTrackedEffect(SoundEntry, "panel_come.mp3"); }),
      bw::easeBackOut(bw::moveTo(kSlideSeconds, position)),
  }));
}

void ToolExit(bw::Node* node, bw::Vec2 position, float delay) {
  if (!hasNode(node, "ToolExit")) return;
  node->runAction(bw::sequence({
      bw::delay(delay),
      bw::callback([] { replaceTrackedEffect(SoundExit, "pop_up_close.mp3"); }),
      bw::easeBackIn(bw::moveTo(kSlideSeconds, position)),
  }));
}

// Scales from whatever scale the node has, so the caller sets a small one first if the popup is to
// grow into view.
void PopupOpen(bw::Node* node, bw::Vec2, float delay) {
  if (!hasNode(node, "PopupOpen")) return;
  node->runAction(bw::sequence({
      bw::delay(delay),
      bw::callback([] { PlaySound("panel_come.mp3"); }),
      bw::scaleTo(kSlideSeconds, 1.0f),
  }));
}

// Removal is the last step, so the node stays in place until it has shrunk to nothing.
void PopupClose(bw::Node* node, bw::Vec2, float delay) {
  if (!hasNode(node, "PopupClose")) return;
  node->runAction(bw::sequence({
      bw::delay(delay),
      bw::callback([] { PlaySound("pop_up_close.mp3"); }),
      bw::scaleTo(kSlideSeconds, 0.0f),
      bw::removeSelf(),
  }));
}

// Ends at scale 1.0 whatever the scale was before. The node counts as running an action for the
// 0.4 s of the pulse.
void ScaleInOutEffectOnce(bw::Node* node) {
  if (!hasNode(node, "ScaleInOutEffectOnce")) return;
  node->runAction(bw::sequence({bw::scaleTo(0.2f, 1.1f), bw::scaleTo(0.2f, 1.0f)}));
}

void ScaleInOutEffect(bw::Node* node) {
  if (!hasNode(node, "ScaleInOutEffect")) return;
  node->runAction(
      bw::repeatForever(bw::sequence({bw::scaleTo(0.5f, 1.1f), bw::scaleTo(0.5f, 1.0f)})));
}

}  // namespace brimwash
