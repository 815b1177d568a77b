#pragma once
// The game's recurring feedback: sprites, sounds, the random praise voice, particle bursts,
// tools and popups that slide or pop in and out with their sounds, and button pulses. They keep
// no state of their own but SoundEntry and SoundExit, return at once, and do their visible work
// through actions on the node they are given (a node that is removed, or whose actions are
// stopped, loses the pending sound and movement). None of them looks at `music`: the sound
// switch mutes only the background music.
//
// Positions are in the parent's design points, times in seconds.
#include <string>

#include "engine/core/geometry.h"

namespace bw {
class Node;
class Sprite;
class Texture;
class ParticleSystem;
}  // namespace bw

namespace brimwash {

// A sprite of the picture, placed at `position` and added to `parent` (z-order 0, or `z`).
// A missing picture gives an empty sprite. With no parent there is nothing to hold the sprite:
// the call is logged and gives null.
bw::Sprite* createSprite(bw::Node* parent, const std::string& imageFile, bw::Vec2 position);
bw::Sprite* createSprite(bw::Node* parent, const std::string& imageFile, bw::Vec2 position, int z);
bw::Sprite* createSprite(bw::Node* parent, bw::Texture* texture, bw::Vec2 position, int z);

// Plays the file once as an effect (no loop, pitch 1, pan 0, gain 1).
void PlaySound(const std::string& file);
// "TapSound.mp3".
void TapSound();
void TapButtonSound();
// Stops the current music, starts `file` looping and sets the music volume.
void PlayBackgroundMusic(const std::string& file, float volume);

// A random praise voice, at most one per 3 s: does nothing while `guard` runs any action;
// otherwise runs a 3 s delay on it and plays the voice of a draw from 1 to 15 (12 to 15 are
// silent, the cool-down still runs).
void AppriciationSound(bw::Node* guard);
// The praise file of a draw from 1 to 11; null for any other draw.
const char* praiseSoundFor(int draw);

// A burst when a step is done. perActivity: the activity's own effect (by WhichLevel) at
// `position`, with "PARTICLE.mp3"; otherwise "PhaseComplete1.plist" centred just below the
// screen's bottom edge, with "cheer.mp3". autoRemove: the effect leaves its parent once it has
// finished; stopAtOnce: emission ends at once. Added to `parent` at z-order `z`; null (logged)
// without a parent.
bw::ParticleSystem* AddParticle(bw::Node* parent, bw::Vec2 position, bool stopAtOnce,
                                bool autoRemove, int z, bool perActivity);
// The per-activity particle file for a WhichLevel value.
const char* toolCompleteParticleFor(int level);
// Where a whole-phase burst starts: (650, -10 - HeightAdjust).
bw::Vec2 phaseParticlePosition();

// After `delay`: stops the last entry sound, plays "panel_come.mp3" (its id into SoundEntry) and
// moves the node to `position` in 0.5 s with back-out easing.
void ToolEntry(bw::Node* node, bw::Vec2 position, float delay);
// The same with SoundExit, "pop_up_close.mp3" and back-in easing.
void ToolExit(bw::Node* node, bw::Vec2 position, float delay);
// After `delay`: plays "panel_come.mp3" and scales the node to 1 in 0.5 s. `position` is unused.
void PopupOpen(bw::Node* node, bw::Vec2 position, float delay);
// After `delay`: plays "pop_up_close.mp3", scales the node to 0 in 0.5 s and removes it from its
// parent. `position` is unused.
void PopupClose(bw::Node* node, bw::Vec2 position, float delay);

// One pulse: scale to 1.1 in 0.2 s, then to 1.0 in 0.2 s.
void ScaleInOutEffectOnce(bw::Node* node);
// Endless pulse: scale to 1.1 in 0.5 s, then to 1.0 in 0.5 s, forever.
void ScaleInOutEffect(bw::Node* node);

}  // namespace brimwash
