#pragma once
// The colouring screen's pictures: the art-room background and the paper, each vehicle's white
// silhouette and line art (one transform for both, so the line art lies exactly on the
// silhouette's edges), the tool panel with its four tools and their backing, the colour panel
// and the colour thumbs of its two lists in the palette's colours.
#include <string>

namespace artgen {

// The vehicle pictures: every vehicle fitted into the same box, which stands on the paper.
inline constexpr int kTracingVehicleWidth = 820;
inline constexpr int kTracingVehicleHeight = 500;
// The paper under them, between the tool panel and the colour panel.
inline constexpr int kTracingPaperWidth = 880;
inline constexpr int kTracingPaperHeight = 560;
// The background is taller than the others: on 4:3 screens the design area stands at the
// bottom and the view reaches 975 points up, so 384 + 1240 / 2 covers it.
inline constexpr int kTracingBackgroundHeight = 1240;
// The tool panel holds four items 120 points apart; each item stands on its backing. Its top is
// an arch, so that on a 16:9 screen the settings button (37.3, 568 in the layer) stands clear of
// it while the first item (120, 470) stays inside.
inline constexpr int kToolPanelWidth = 150;
inline constexpr int kToolPanelHeight = 494;
inline constexpr double kToolPanelArch = 66;
inline constexpr int kToolItemSize = 96;
inline constexpr int kToolBackingSize = 110;
// The colour panel: its list is 148 points shorter (a band above and below it). Standing at
// (1199, 293), its top stays under the next button, 200 below the top of a 16:9 screen.
inline constexpr int kColourPanelWidth = 180;
inline constexpr int kColourPanelHeight = 432;
// A thumb: 78 tall, so nine stacked from 59 with gaps of 10 leave 20 points at either end of
// the list's container.
inline constexpr int kColourThumbWidth = 120;
inline constexpr int kColourThumbHeight = 78;

// "T_Car3White.png", "T_Bike2.png": suffix "White" for the silhouette, "" for the line art.
std::string tracingVehiclePicture(bool isCar, int number, const char* suffix);

}  // namespace artgen
