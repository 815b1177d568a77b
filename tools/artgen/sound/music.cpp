/*
 * Builds the background loop by adding note after note and drum hit after drum hit into one buffer
 * of fixed length. Two tables hold the score, one row per bar: the melody rows are parsed into
 * timed notes, and the chord rows feed both the strums and the bass. Small instrument functions
 * render single sounds, and the add functions place them on a shared grid of eighths. The buffer
 * must have its full length before the first note goes in, because the wrapped mixing takes the
 * loop point from its size.
 */
#include "tools/artgen/sound/music.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace artgen {
using namespace synth;

namespace {

constexpr double kEighth = 60.0 / kMusicBeatsPerMinute / 2.0;
constexpr int kEighthsPerBar = 8;

// One chord per bar: its root (for the bass) and the three notes of the off-beat strums.
struct Chord {
  const char* root;
  const char* fifth;
  const char* notes[3];
};

// This table and kMelody need a row for each bar: raising kMusicBars alone still compiles but
// leaves null strings in the new rows. The strum notes stay between B3 and A4, so neighbouring
// chords move by small steps.
const Chord kChords[kMusicBars] = {
    {"C2", "G2", {"C4", "E4", "G4"}}, {"G2", "D3", {"B3", "D4", "G4"}},
    {"A2", "E3", {"C4", "E4", "A4"}}, {"F2", "C3", {"C4", "F4", "A4"}},
    {"C2", "G2", {"C4", "E4", "G4"}}, {"G2", "D3", {"B3", "D4", "G4"}},
    {"F2", "C3", {"C4", "F4", "A4"}}, {"G2", "D3", {"B3", "D4", "G4"}},
    {"F2", "C3", {"C4", "F4", "A4"}}, {"G2", "D3", {"B3", "D4", "G4"}},
    {"E2", "B2", {"B3", "E4", "G4"}}, {"A2", "E3", {"C4", "E4", "A4"}},
    {"F2", "C3", {"C4", "F4", "A4"}}, {"G2", "D3", {"B3", "D4", "G4"}},
    {"C2", "G2", {"C4", "E4", "G4"}}, {"G2", "D3", {"B3", "D4", "G4"}}};

// The tune, eight eighths a bar: a note name starts a note, "." holds the one before, "-" rests.
const char* const kMelody[kMusicBars] = {
    "E5 . G5 . C6 . G5 .",  "D5 . G5 . B5 . A5 G5", "A5 . C6 . E6 . D6 C6",  "A5 . . . - - G5 A5",
    "G5 . E5 . C5 . E5 G5", "B5 . D6 . B5 . G5 .",  "A5 . C6 . A5 G5 F5 A5", "G5 . . . - - - -",
    "C6 . A5 . F5 . A5 C6", "D6 . B5 . G5 . B5 D6", "E6 . D6 . B5 . G5 .",   "C6 . B5 A5 E5 . A5 .",
    "F5 . A5 . C6 . D6 C6", "B5 . G5 . D6 . B5 .",  "C6 . G5 E5 G5 . C6 .",  "D6 . B5 . G5 . - -"};

struct Note {
  std::string name;
  // Counted from the start of the loop, not of the bar.
  int startEighth;
  int eighths;
};

// A dot lengthens the last note only if that note ends exactly where the dot stands, so a dot
// after a rest adds nothing, while one that opens a bar would tie over from the bar before. The
// fourth row starts at eighth 3 * 8 = 24 and gives A5 at 24 for 4 eighths, G5 at 30 and A5 at 31.
std::vector<Note> parseMelody() {
  std::vector<Note> notes;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    std::istringstream tokens(kMelody[bar]);
    std::string token;
    for (int step = 0; tokens >> token; ++step) {
      int at = bar * kEighthsPerBar + step;
      if (token == "." && !notes.empty() && notes.back().startEighth + notes.back().eighths == at)
        ++notes.back().eighths;
      else if (token != "." && token != "-")
        notes.push_back({token, at, 1});
    }
  }
  return notes;
}

// Rounding from the loop's start keeps errors from adding up. An eighth is 5167.97 samples;
// stepping by a rounded 5168 would end the 128 eighths at 661504 instead of 661500.
int eighthStart(int eighth) { return samplesFor(eighth * kEighth); }

// A marimba-like lead: a round fundamental and a bright, quickly fading overtone.
Samples leadNote(double hz, double seconds) {
  Oscillator fundamental(Wave::Sine), overtone(Wave::Sine), vibrato(Wave::Sine);
  // The extra 0.3 s outlasts the 0.25 s release, so the tail reaches zero before the buffer ends.
  return render(seconds + 0.3, [&](double t) {
    double wobble = 1.0 + 0.004 * vibrato.next(5.0) * std::min(t / 0.3, 1.0);
    float body = adsr(t, 0.005, 0.25, 0.45, 0.25, seconds);
    return body * fundamental.next(hz * wobble) +
           0.3f * attackDecay(t, 0.002, 0.05) * overtone.next(hz * 4.0);
  });
}

// A short plucked chord note for the off-beat strums.
Samples pluck(double hz) {
  Oscillator saw(Wave::Saw);
  Biquad soften(Biquad::Kind::LowPass, 2200, 0.7);
  return render(
      0.3, [&](double t) { return attackDecay(t, 0.004, 0.07) * soften.process(saw.next(hz)); });
}

Samples bassNote(double hz, double seconds) {
  Oscillator triangle(Wave::Triangle), sub(Wave::Sine);
  return render(seconds + 0.05, [&](double t) {
    return adsr(t, 0.008, 0.1, 0.7, 0.05, seconds) *
           (0.7f * triangle.next(hz) + 0.5f * sub.next(hz));
  });
}

Samples kick() {
  Oscillator tone(Wave::Sine);
  return render(0.3, [&](double t) {
    // The pitch falls from 160 Hz towards 50 Hz and is near 90 Hz after 30 ms.
    return attackDecay(t, 0.002, 0.09) * tone.next(50 + 110 * std::exp(-t / 0.03));
  });
}

Samples clap(uint32_t seed) {
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass, 1500, 0.9);
  Oscillator body(Wave::Sine);
  return render(0.25, [&](double t) {
    return attackDecay(t, 0.001, 0.06) * band.process(noise.next()) +
           0.3f * attackDecay(t, 0.001, 0.04) * body.next(200);
  });
}

Samples hat(uint32_t seed) {
  Noise noise(seed);
  Biquad high(Biquad::Kind::HighPass, 7000, 0.7);
  return render(
      0.12, [&](double t) { return attackDecay(t, 0.001, 0.018) * high.process(noise.next()); });
}

void addMelody(Samples& loop) {
  for (const Note& note : parseMelody())
    mixIntoWrapped(loop, leadNote(noteHz(note.name.c_str()), note.eighths * kEighth * 0.9),
                   eighthStart(note.startEighth), 0.32f);
}

void addChordsAndBass(Samples& loop) {
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const Chord& chord = kChords[bar];
    int first = bar * kEighthsPerBar;
    // Strums fall on eighths 1, 3, 5 and 7. The last one of the loop starts 0.234 s before the end
    // and lasts 0.3 s, so its tail wraps into the first bar.
    for (int beat = 0; beat < 4; ++beat)
      for (const char* note : chord.notes)
        mixIntoWrapped(loop, pluck(noteHz(note)), eighthStart(first + 2 * beat + 1), 0.09f);
    // Root on the first beat and on the "and" of the second, the fifth on the third, the root again on the fourth.
    struct Step {
      int eighth;
      int length;
      bool fifth;
    };
    // The lengths add up to the bar's 8 eighths.
    static const Step kBass[] = {{0, 3, false}, {3, 1, false}, {4, 2, true}, {6, 2, false}};
    for (const Step& step : kBass)
      mixIntoWrapped(
          loop,
          bassNote(noteHz(step.fifth ? chord.fifth : chord.root), step.length * kEighth * 0.85),
          eighthStart(first + step.eighth), 0.35f);
  }
}

// The kick has no random part, so one rendering serves all its hits. Claps and hats take a seed
// from their position, which varies the noise from hit to hit but repeats exactly on the next run.
void addDrums(Samples& loop) {
  Samples kickDrum = kick();
  for (int eighth = 0; eighth < kMusicBars * kEighthsPerBar; ++eighth) {
    int inBar = eighth % kEighthsPerBar;
    if (inBar == 0 || inBar == 4) mixIntoWrapped(loop, kickDrum, eighthStart(eighth), 0.5f);
    if (inBar == 2 || inBar == 6)
      mixIntoWrapped(loop, clap(1000 + eighth), eighthStart(eighth), 0.22f);
    mixIntoWrapped(loop, hat(5000 + eighth), eighthStart(eighth), eighth % 2 ? 0.12f : 0.07f);
  }
}

}  // namespace

Samples backgroundMusic() {
  Samples loop(samplesFor(kMusicBars * kEighthsPerBar * kEighth), 0.0f);
  addMelody(loop);
  addChordsAndBass(loop);
  addDrums(loop);
  // Overlapping parts can sum past full scale, so the level is set once, after the last of them. A
  // fade here would cut a dip into the seam.
  normalize(loop, 0.7f);
  return loop;
}

}  // namespace artgen
