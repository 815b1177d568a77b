#pragma once
// The colouring screen's colours: plain data with no game logic and no engine types, read by the
// screen (its palette) and by the asset generator (the colour thumbs), so a thumb always shows
// the colour it paints.
//
// Thumb k of either list (k = 1 to 9, "V1_Panel<list>_Thumb<k>.png") carries tag k - 1 and paints
// palette entry k - 1. Entry 10 is the eraser's white; the entries in between and above are
// never used.

struct TracingColour {
  unsigned char r, g, b;
};

// The thumbs of one list, and the palette's size.
inline constexpr int kTracingThumbCount = 9;
inline constexpr int kTracingPaletteSize = 30;
inline constexpr int kTracingEraserEntry = 10;

inline constexpr TracingColour kTracingThumbColours[kTracingThumbCount] = {
    {242, 54, 255}, {160, 0, 255},  {45, 255, 83},  {255, 205, 77}, {255, 112, 88},
    {255, 84, 107}, {255, 69, 200}, {188, 69, 255}, {90, 165, 255},
};
inline constexpr TracingColour kTracingEraserColour{255, 255, 255};
