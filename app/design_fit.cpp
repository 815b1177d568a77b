/*
 * Turns the view's aspect ratio into a design area that keeps one design side and enlarges the
 * other, then publishes the surplus as global adjustments and hands the resolution and policy to
 * the stage.
 */
#include "app/design_fit.h"

#include "app/globals.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"

namespace brimwash {

// In float, as the fit has always been computed, so the logged numbers stay the same.
DesignFit fitDesignArea(float frameWidth, float frameHeight) {
  const float design = kDesignWidth / kDesignHeight;
  const float frame = frameWidth / frameHeight;
  DesignFit fit;
  fit.width = kDesignWidth;
  fit.height = kDesignHeight;
  if (frame > design) {
    // A frame ratio 1.25 times the design's gives 1.25 times the design width, so widthAdjust
    // becomes an eighth of that width.
    fit.width = kDesignWidth * frame / design;
  } else if (frame < design) {
    fit.height = kDesignHeight * design / frame;
  }
  fit.widthAdjust = (fit.width - kDesignWidth) * 0.5f;
  if (fit.widthAdjust < 0) fit.widthAdjust = 0;
  // Unlike the width surplus, this is the whole extra height, not half.
  fit.heightAdjust = fit.height - kDesignHeight;

  // An exact match lands here too, with both adjustments zero.
  if (frame >= design) {
    fit.policy = bw::FitPolicy::FixedHeight;
    fit.resolutionWidth = fit.width;
  } else {
    fit.widthAdjust = 0;
    fit.policy = bw::FitPolicy::FixedWidth;
    fit.resolutionWidth = kDesignWidth;
  }
  fit.resolutionHeight = kDesignHeight;
  return fit;
}

void applyDesignFit() {
  bw::Stage& stage = bw::Stage::instance();
  const bw::Size frame = stage.viewSize();
  const DesignFit fit = fitDesignArea(frame.width, frame.height);
  bw::logf("final design res width: %4.4f; height: %4.4f; ar: %4.4f;\n", fit.width, fit.height,
           fit.width / fit.height);
  WidthAdjust = fit.widthAdjust;
  HeightAdjust = fit.heightAdjust;
  stage.setDesignResolution(fit.resolutionWidth, fit.resolutionHeight, fit.policy);
}

}  // namespace brimwash
