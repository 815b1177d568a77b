#pragma once
// Fitting the 1300 by 768 design area to the device surface: by height on wider screens (the
// visible width grows), by width on taller ones (the extra height lies above y = 768).
#include "engine/core/screen_fit.h"

namespace brimwash {

struct DesignFit {
  float width = 0;         // the design width in use, w
  float height = 0;        // the design height in use, h
  float widthAdjust = 0;   // the WidthAdjust it gives
  float heightAdjust = 0;  // the HeightAdjust it gives
  bw::FitPolicy policy = bw::FitPolicy::FixedHeight;
  // What the Stage is given: (w, 768) by height, or (1300, 768) by width.
  float resolutionWidth = 0;
  float resolutionHeight = 0;
};

// The fit for a surface of frameWidth by frameHeight pixels.
DesignFit fitDesignArea(float frameWidth, float frameHeight);

// Computes the fit for the Stage's view, writes the "final design res" log line, sets
// WidthAdjust and HeightAdjust and the Stage's design resolution.
void applyDesignFit();

}  // namespace brimwash
