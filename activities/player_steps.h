#pragma once
// Small steps the players share: where a box's middle is, a point part of the way along, and
// whether an activity's settings panel offers its next button (the activity is finished).
#include "engine/core/geometry.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"

namespace brimwash {

inline bw::Vec2 boxCentre(const bw::Rect& box) { return {box.midX(), box.midY()}; }

inline bw::Vec2 lerp(bw::Vec2 a, bw::Vec2 b, float t) { return a + (b - a) * t; }

inline bool nextButtonShows(const SettingPanel* panel) {
  const bw::MenuItem* next = panel ? panel->items[4] : nullptr;
  return next && next->isVisible();
}

}  // namespace brimwash
