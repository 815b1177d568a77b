/*
 * Synthesizes short sound effects in code from oscillators, filtered noise and envelopes, with one
 * effect also mixing in spoken voices. The usual path is to render a layer sample by sample
 * through a lambda, mix further layers in at offsets given in seconds, cut the buffer to its
 * planned length, then level it and fade its edges. Oscillators, filters and noise generators
 * carry state from sample to sample, so they are built outside the lambdas and captured by
 * reference. Noise seeds are fixed numbers, and layers that should sound different get different
 * seeds.
 */
#include "tools/artgen/sound/effects.h"

#include <cmath>

#include "tools/artgen/sound/speech.h"

namespace artgen::effects {
using namespace synth;

namespace {

// Exponential glide from one frequency to another over a span of seconds.
double glide(double t, double fromHz, double toHz, double seconds) {
  // Clamping holds the start pitch before zero and the end pitch after the span, so callers may
  // glide for less time than they render.
  double u = std::min(std::max(t / seconds, 0.0), 1.0);
  // Equal times give equal pitch ratios: halfway from 1400 to 900 Hz is about 1122 Hz, not 1150.
  // Both frequencies must be above zero for the ratio and the power to make sense.
  return fromHz * std::pow(toHz / fromHz, u);
}

// Peak level of the finished effects, a little under full scale to leave the encoder headroom.
constexpr float kPeak = 0.85f;

// Levels first and fades second, so the peak is measured on the unfaded sound. The default fades
// are 2 ms in and 10 ms out; effects with a sharper start or a longer tail pass their own.
Samples finish(Samples s, double fadeIn = 0.002, double fadeOut = 0.01) {
  normalize(s, kPeak);
  fadeEdges(s, fadeIn, fadeOut);
  return s;
}

// Noise through a band-pass filter whose centre follows hz(t), shaped by env(t).
template <class Hz, class Env>
Samples filteredNoise(double seconds, uint32_t seed, double q, Hz hz, Env env) {
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass, hz(0.0), q);
  return render(seconds, [&](double t) {
    // The filter is retuned before it processes the sample, so each noise value is shaped by the
    // centre for its own moment.
    band.tune(hz(t), q);
    return env(t) * band.process(noise.next());
  });
}

// A struck bell-like tone: fundamental plus a faster-dying inharmonic partial.
Samples bell(double hz, double seconds, double decay) {
  // Each partial needs its own oscillator because the two run at different frequencies. The upper
  // one sits at 2.76 times the fundamental with 0.3 of its decay: a decay of 0.22 becomes 0.066.
  Oscillator a(Wave::Sine), b(Wave::Sine);
  return render(seconds, [&](double t) {
    return attackDecay(t, 0.003, decay) * a.next(hz) +
           0.35f * attackDecay(t, 0.002, decay * 0.3) * b.next(hz * 2.76);
  });
}

// One click: a very short band of noise with a little metallic ring.
Samples click(uint32_t seed, double bandHz, double ringHz) {
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass, bandHz, 1.2);
  Oscillator ring(Wave::Sine);
  // Noise and ring have separate envelopes; the ring's decay is three times longer, so it outlasts
  // the noise burst.
  return render(0.05, [&](double t) {
    return attackDecay(t, 0.0005, 0.004) * band.process(noise.next()) +
           0.3f * attackDecay(t, 0.0005, 0.012) * ring.next(ringHz);
  });
}

// A whoosh whose band sweeps from one frequency to another.
Samples whoosh(double fromHz, double toHz, uint32_t seed) {
  const double length = 0.5;
  // Multiplying the bump by itself makes the noise swell more pointed than the tone mixed in
  // below, which uses a single bump.
  Samples s = filteredNoise(
      length, seed, 1.4, [&](double t) { return glide(t, fromHz, toHz, length); },
      [&](double t) { return bump(t, length) * bump(t, length); });
  Oscillator tone(Wave::Sine);
  mixInto(s,
          render(length,
                 [&](double t) {
                   // A faint tone follows the same sweep two octaves lower: for 350 to 2800 Hz it
                   // runs from 87.5 to 700 Hz.
                   return 0.04f * bump(t, length) *
                          tone.next(glide(t, fromHz, toHz, length) * 0.25);
                 }),
          0);
  return finish(s);
}

// A rounded bloop gliding between two pitches.
Samples bloop(double fromHz, double toHz) {
  Oscillator fundamental(Wave::Sine), octave(Wave::Sine);
  Samples s = render(0.32, [&](double t) {
    // The pitch arrives after 0.12 s and then holds while the envelope dies away over the rest of
    // the 0.32 s.
    double hz = glide(t, fromHz, toHz, 0.12);
    return attackDecay(t, 0.004, 0.08) * (fundamental.next(hz) + 0.25f * octave.next(2 * hz));
  });
  return finish(s);
}

}  // namespace

Samples tap() {
  Oscillator tone(Wave::Sine);
  Noise noise(11);
  Biquad band(Biquad::Kind::BandPass, 3000, 1.0);
  Samples s = render(0.09, [&](double t) {
    return attackDecay(t, 0.001, 0.018) * tone.next(glide(t, 1400, 900, 0.09)) +
           0.5f * attackDecay(t, 0.0005, 0.003) * band.process(noise.next());
  });
  // The fade-in is cut from 2 ms to 0.5 ms because the default would soften the 0.5 ms noise
  // attack that makes the tap crisp.
  return finish(s, 0.0005);
}

// The two slides are mirror images, rising for in and falling for out, with separate noise seeds.
Samples slideIn() { return whoosh(350, 2800, 21); }
Samples slideOut() { return whoosh(2800, 350, 22); }
Samples popupIn() { return bloop(320, 900); }
Samples popupOut() { return bloop(900, 260); }

Samples sparkle() {
  static const char* kNotes[] = {"C6", "E6", "G6", "C7", "E7", "G6", "C7"};
  Samples s(samplesFor(1.2), 0.0f);
  int i = 0;
  for (const char* note : kNotes)
    mixInto(s, bell(noteHz(note), 0.8, 0.22), samplesFor(0.07 * i++), 0.5f);
  Noise noise(31);
  Biquad high(Biquad::Kind::HighPass, 6000, 0.7);
  mixInto(s,
          render(1.0,
                 [&](double t) { return attackDecay(t, 0.05, 0.25) * high.process(noise.next()); }),
          0, 0.15f);
  // The seventh bell starts at 0.42 s and lasts 0.8 s, so it would end at 1.22 s. The cut at 1.2 s
  // drops that tail, and the 50 ms fade-out hides the edge.
  s.resize(samplesFor(1.2));
  return finish(s, 0.001, 0.05);
}

Samples pickup() {
  Oscillator square(Wave::Square);
  Biquad soften(Biquad::Kind::LowPass, 5000, 0.7);
  Samples s = render(0.45, [&](double t) {
    // One oscillator plays both notes, changing frequency at 70 ms without being restarted. The
    // envelope holds the first note at full level and starts its decay with the second.
    double hz = t < 0.07 ? noteHz("B5") : noteHz("E6");
    float env = t < 0.07 ? 1.0f : attackDecay(t - 0.07, 0.002, 0.12);
    return env * soften.process(square.next(hz));
  });
  return finish(s, 0.001, 0.03);
}

Samples cheer() {
  const double length = 2.6;
  Samples s(samplesFor(length), 0.0f);
  // A small chorus of "hooray"s at different pitches and moments.
  struct Shout {
    const char* voice;
    int pitch;
    // Start time in seconds from the beginning of the cheer.
    double at;
    float gain;
  };
  static const Shout kShouts[] = {{"en+f3", 85, 0.00, 1.0f},
                                  {"en+f2", 70, 0.06, 0.8f},
                                  {"en+f4", 95, 0.13, 0.8f},
                                  {"en+m3", 75, 0.09, 0.6f},
                                  {"en+f1", 60, 0.18, 0.7f}};
  for (const Shout& shout : kShouts) {
    Voice voice{shout.voice, shout.pitch, 90, 120};
    mixInto(s, speak("Hooray!", voice), samplesFor(shout.at), shout.gain);
  }
  // Claps scattered over the cheer, thinning out towards its end.
  Noise chance(41);
  uint32_t clapSeed = 1000;
  // For draws between 0 and 1 the gap between candidate claps is 20 to 80 ms. Stopping 0.3 s
  // before the end leaves room for the last 60 ms clap.
  for (double t = 0.05; t < length - 0.3; t += 0.02 + 0.06 * chance.real01()) {
    // With evenly spread draws, the chance of dropping a clap is t / length: about 2% at the start
    // and half at 1.3 s. The same generator also sets the gaps and clap pitches, so adding or
    // reordering a draw changes the whole pattern after it.
    if (chance.real01() > 1.0 - t / length) continue;
    // A new seed for each clap that is kept stops them from being copies of one noise burst.
    Noise noise(++clapSeed);
    Biquad band(Biquad::Kind::BandPass, 1200 + 1400 * chance.real01(), 1.5);
    mixInto(
        s,
        render(0.06,
               [&](double u) { return attackDecay(u, 0.001, 0.012) * band.process(noise.next()); }),
        samplesFor(t), 0.9f);
  }
  s.resize(samplesFor(length));
  return finish(s, 0.002, 0.4);
}

Samples scissorCut() {
  Samples s(samplesFor(0.34), 0.0f);
  for (int snip = 0; snip < 2; ++snip) {
    Noise noise(51 + snip);
    Biquad high(Biquad::Kind::HighPass, 3500, 0.8);
    Oscillator ring1(Wave::Sine), ring2(Wave::Sine);
    Samples one = render(0.15, [&](double t) {
      // The lower ring drops from 4200 Hz to 3900 Hz on the second snip while the upper stays at
      // 6100 Hz, so the two snips differ slightly.
      return attackDecay(t, 0.001, 0.015) * high.process(noise.next()) +
             0.25f * attackDecay(t, 0.001, 0.04) *
                 (ring1.next(4200 - 300 * snip) + ring2.next(6100));
    });
    mixInto(s, one, samplesFor(0.17 * snip));
  }
  s.resize(samplesFor(0.34));
  return finish(s, 0.0005, 0.02);
}

Samples soapRub() {
  const double length = 1.9;
  const double strokesPerSecond = 3.5;
  // The band centre swings between 600 and 1400 Hz, 3.5 times a second. The rectified sine in the
  // envelope uses half that angle, which gives one loudness swell per swing, and the 0.4 floor
  // keeps the rubbing from going silent between strokes.
  Samples s = filteredNoise(
      length, 61, 1.2,
      [&](double t) { return 1000 + 400 * std::sin(2 * kPi * strokesPerSecond * t); },
      [&](double t) { return 0.4 + 0.6 * std::fabs(std::sin(kPi * strokesPerSecond * t)); });
  // Little bubble pops on top of the scrubbing.
  Noise chance(62);
  for (int i = 0; i < 14; ++i) {
    // Starts fall between 0.05 and 1.8 s, so a 30 ms pop ends before the 1.9 s cut.
    double at = 0.05 + chance.real01() * (length - 0.15);
    double hz = 700 + 900 * chance.real01();
    Oscillator pop(Wave::Sine);
    mixInto(s,
            render(0.03,
                   [&](double t) {
                     return attackDecay(t, 0.002, 0.008) * pop.next(glide(t, hz, 2 * hz, 0.03));
                   }),
            samplesFor(at), 0.25f);
  }
  s.resize(samplesFor(length));
  // The noise begins at 0.4 of its level rather than at silence, which the longer 30 ms fade-in
  // smooths.
  return finish(s, 0.03, 0.1);
}

Samples towelRub() {
  Samples s(samplesFor(0.65), 0.0f);
  for (int stroke = 0; stroke < 2; ++stroke) {
    Noise noise(71 + stroke);
    Biquad low(Biquad::Kind::LowPass, 1800, 0.7);
    // The second stroke starts at 0.33 s, just after the first ends at 0.3 s, and is slightly
    // quieter.
    mixInto(s, render(0.3, [&](double t) { return bump(t, 0.3) * low.process(noise.next()); }),
            samplesFor(0.33 * stroke), stroke ? 0.8f : 1.0f);
  }
  s.resize(samplesFor(0.65));
  return finish(s);
}

Samples shower() {
  const double length = 2.0, fade = 0.25;
  Noise noise(81), chance(82);
  Biquad hiss(Biquad::Kind::HighPass, 2500, 0.6), body(Biquad::Kind::BandPass, 900, 0.6);
  Samples s = render(length + fade, [&](double) {
    // Drawn once per sample so that both filters shape the same noise; a second draw would feed
    // them unrelated streams.
    float n = noise.next();
    return 0.7f * hiss.process(n) + 0.5f * body.process(n);
  });
  // Drops landing here and there in the stream.
  for (int i = 0; i < 40; ++i) {
    double hz = 2000 + 3000 * chance.real01();
    double at = chance.real01() * length;
    Oscillator drop(Wave::Sine);
    mixInto(s, render(0.02, [&](double t) { return attackDecay(t, 0.001, 0.005) * drop.next(hz); }),
            samplesFor(at), 0.3f);
  }
  s.resize(samplesFor(length + fade));
  // The extra 0.25 s rendered beyond the loop length is the material for the crossfade that joins
  // the end to the start.
  Samples loop = loopCrossfade(s, samplesFor(length), samplesFor(fade));
  // Levelled directly instead of through finish, whose edge fades would put a dip at every repeat.
  // The peak is also lower, 0.6 against 0.85.
  normalize(loop, 0.6f);
  return loop;
}

Samples brushRub() {
  Samples s(samplesFor(0.48), 0.0f);
  for (int stroke = 0; stroke < 2; ++stroke) {
    Noise noise(91 + stroke), grain(93 + stroke);
    Biquad high(Biquad::Kind::HighPass, 2500, 0.7);
    float jitter = 1.0f;
    Samples one = render(0.22, [&](double t) {
      // The level is redrawn on about one sample in fifty, between 0.5 and 1, and holds until the
      // next redraw, which roughens the stroke. The separate grain generator leaves the hiss
      // sequence untouched.
      if (grain.real01() < 0.02) jitter = 0.5f + 0.5f * static_cast<float>(grain.real01());
      return jitter * bump(t, 0.22) * high.process(noise.next());
    });
    mixInto(s, one, samplesFor(0.24 * stroke));
  }
  s.resize(samplesFor(0.48));
  return finish(s);
}

Samples waterSpray() {
  const double length = 1.05;
  Noise noise(101);
  Biquad hiss(Biquad::Kind::HighPass, 3000, 0.7), air(Biquad::Kind::BandPass, 6000, 0.8);
  Samples s = render(length, [&](double t) {
    float n = noise.next();
    return adsr(t, 0.03, 0.1, 0.8, 0.15, length - 0.15) * (hiss.process(n) + 0.6f * air.process(n));
  });
  return finish(s);
}

Samples screwPull() {
  const double length = 1.1;
  Samples s(samplesFor(length), 0.0f);
  // Ten clicks, 0.1 s apart, ring from 2500 up to 2860 Hz. The last ends by 0.95 s, just ahead of
  // the pop at 0.98 s.
  for (int i = 0; i < 10; ++i) mixInto(s, click(111 + i, 3000, 2500 + 40 * i), samplesFor(0.1 * i));
  Oscillator squeak(Wave::Saw), wobble(Wave::Sine);
  Biquad band(Biquad::Kind::BandPass, 1100, 4);
  mixInto(s,
          render(0.8,
                 [&](double t) {
                   band.tune(1100 + 300 * t, 4);
                   // The wobble shifts the rising squeak by up to 30 Hz either way, seven times a
                   // second, while the band's centre climbs from 1100 to 1340 Hz.
                   return bump(t, 0.8) *
                          band.process(squeak.next(glide(t, 850, 1250, 0.8) + 30 * wobble.next(7)));
                 }),
          samplesFor(0.1), 0.5f);
  Oscillator pop(Wave::Sine);
  mixInto(s,
          render(0.1,
                 [&](double t) {
                   return attackDecay(t, 0.002, 0.03) * pop.next(glide(t, 300, 700, 0.05));
                 }),
          samplesFor(0.98));
  s.resize(samplesFor(length));
  return finish(s);
}

Samples waterPour() {
  const double length = 2.9;
  Noise noise(121), chance(122);
  Biquad low(Biquad::Kind::LowPass, 900, 0.8);
  Oscillator flutter(Wave::Sine);
  Samples s = render(length, [&](double t) {
    return (0.6f + 0.25f * flutter.next(5.5)) * low.process(noise.next());
  });
  // Bubbles start 30 to 100 ms apart and last 30 to 60 ms, so they can overlap. The last one
  // starts before 2.8 s and fits within the 2.9 s length.
  for (double t = 0.05; t < length - 0.1; t += 0.03 + 0.07 * chance.real01()) {
    double hz = 300 + 600 * chance.real01();
    double dur = 0.03 + 0.03 * chance.real01();
    Oscillator bubble(Wave::Sine);
    // The pitch climbs in a straight line to three times its start: a 300 Hz bubble ends at 900
    // Hz.
    mixInto(
        s,
        render(dur, [&](double u) { return bump(u, dur) * bubble.next(hz * (1 + 2 * u / dur)); }),
        samplesFor(t), 0.35f);
  }
  s.resize(samplesFor(length));
  return finish(s, 0.1, 0.3);
}

Samples plungerPut() {
  Oscillator thump(Wave::Sine);
  Noise noise(131);
  Biquad low(Biquad::Kind::LowPass, 500, 0.7);
  Samples s = render(0.45, [&](double t) {
    return attackDecay(t, 0.003, 0.08) * thump.next(glide(t, 140, 60, 0.15)) +
           0.6f * attackDecay(t, 0.001, 0.03) * low.process(noise.next());
  });
  Oscillator pop(Wave::Sine);
  // The pop enters at 0.2 s, after the thump has finished its 0.15 s drop to 60 Hz.
  mixInto(
      s,
      render(0.06, [&](double t) { return bump(t, 0.06) * pop.next(glide(t, 500, 1200, 0.06)); }),
      samplesFor(0.2), 0.5f);
  s.resize(samplesFor(0.45));
  return finish(s);
}

Samples colourPaint() {
  const double length = 0.7;
  Samples s = filteredNoise(
      length, 141, 0.7, [&](double t) { return glide(t, 1200, 1900, length); },
      [&](double t) { return bump(t, length); });
  static const char* kNotes[] = {"G6", "C7", "E7"};
  int i = 0;
  // The bells start at 0.12, 0.24 and 0.36 s, so the last ends at 0.66 s, inside the 0.7 s stroke.
  for (const char* note : kNotes)
    mixInto(s, bell(noteHz(note), 0.3, 0.08), samplesFor(0.12 + 0.12 * i++), 0.12f);
  s.resize(samplesFor(length));
  return finish(s);
}

Samples germKill() {
  const double length = 0.8;
  Oscillator zap(Wave::Saw), boom(Wave::Sine);
  Noise noise(151);
  Biquad soften(Biquad::Kind::LowPass, 2500, 0.7), splat(Biquad::Kind::LowPass, 4000, 0.8);
  Samples s = render(length, [&](double t) {
    // The splat filter closes within 0.3 s, dulling the noise first; the zap reaches its lowest
    // pitch at 0.35 s and the boom at 0.5 s.
    splat.tune(glide(t, 4000, 300, 0.3), 0.8);
    return 0.6f * attackDecay(t, 0.002, 0.12) * soften.process(zap.next(glide(t, 900, 80, 0.35))) +
           0.8f * attackDecay(t, 0.001, 0.15) * splat.process(noise.next()) +
           attackDecay(t, 0.005, 0.25) * boom.next(glide(t, 90, 45, 0.5));
  });
  return finish(s, 0.001, 0.08);
}

}  // namespace artgen::effects
