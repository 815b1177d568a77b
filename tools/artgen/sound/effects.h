#pragma once
// One recipe per sound effect of the game. Each returns mono samples at synth::kSampleRate,
// peak-normalized and faded at the ends. Where a screen gates a sound by a delay (the soap's
// 1.98 s, the towel's 0.68 s, the spray's 1.08 s, the brush's 0.5 s, the paint's 0.73 s) the
// sound lasts a little less than its gate, so repeats follow one another without overlapping.

#include "tools/artgen/sound/synth.h"

namespace artgen::effects {

synth::Samples tap();          // a soft, short button tap
synth::Samples slideIn();      // a rising whoosh: a tool or panel slides in
synth::Samples slideOut();     // a falling whoosh: a tool slides away
synth::Samples popupIn();      // a rising bloop: a popup opens
synth::Samples popupOut();     // a falling bloop: a popup closes
synth::Samples sparkle();      // chimes for a particle burst
synth::Samples pickup();       // a bright two-note ding: a fuel can is taken
synth::Samples cheer();        // children cheering with claps: a phase is complete
synth::Samples scissorCut();   // two metallic snips
synth::Samples soapRub();      // squishy, bubbly scrubbing
synth::Samples towelRub();     // two soft cloth strokes
synth::Samples shower();       // running water; loops seamlessly
synth::Samples brushRub();     // two quick bristle strokes
synth::Samples waterSpray();   // an aerosol hiss
synth::Samples screwPull();    // ratchet clicks with a squeak, then the screw comes out
synth::Samples waterPour();    // a gurgling pour
synth::Samples plungerPut();   // a rubbery thunk with a suction pop
synth::Samples colourPaint();  // a soft brush stroke with a little shimmer
synth::Samples germKill();     // a cartoon splat and boom

}  // namespace artgen::effects
