#pragma once
// The chain of screens a vehicle goes through, as one table of plain data: the game (the router,
// the placeholders), the asset generator, the demo and the tests all read it, so a screen is
// named in one place. No engine types, no game code: artgen includes it as it is.
//
// Index 0 is the vehicle selection, which starts the chain (1); the loading screen advances it,
// and past the last step it wraps to 0. The tables keyed by the chain (the router's factories,
// the players, artgen's picture sets) have one row per step, in this order, and say so in a
// static_assert (followsChain below): a step whose factory is null opens a placeholder of the
// same name.
#include <cstddef>
#include <string>
#include <string_view>

namespace brimwash {

struct ChainStep {
  int index;
  const char* screen;              // the screen's class name, as the running scene reports it
  const char* title;               // what a placeholder shows, and the demo's line
  unsigned char red, green, blue;  // a placeholder's background, so screenshots tell them apart
};

inline constexpr ChainStep kChain[] = {
    {0, "LevelScreen", "Vehicles", 90, 90, 90},    {1, "JIgSaw", "Jigsaw", 230, 140, 60},
    {2, "Repairing", "Repair", 200, 80, 80},       {3, "Cleaning", "Wash", 80, 150, 220},
    {4, "PetrolView", "Fuel & Air", 90, 180, 110}, {5, "V1Tracing", "Colouring", 170, 110, 200},
    {6, "RacingView", "Race", 220, 190, 70},
};

// The number of steps in the chain; WhichLevel at or past it wraps to the vehicle selection.
inline constexpr int kChainLength = int(std::size(kChain));

// Each step's index is its place in the table.
constexpr bool chainIsNumbered() {
  for (int i = 0; i < kChainLength; ++i)
    if (kChain[i].index != i) return false;
  return true;
}
static_assert(chainIsNumbered(), "a chain step's index is its row");

// Whether `rows` has one row for each step of the chain from index `first` on, in the chain's
// order, each naming its step's screen (a `screen` member). A table keyed by the chain holds
// itself to it in a static_assert, so a missing, extra, misplaced or misspelt row does not build.
template <typename Rows>
constexpr bool followsChain(const Rows& rows, int first = 0) {
  if (first < 0 || std::size(rows) != std::size(kChain) - std::size_t(first)) return false;
  for (std::size_t i = 0; i < std::size(rows); ++i)
    if (std::string_view(rows[i].screen) != kChain[std::size_t(first) + i].screen) return false;
  return true;
}

// The step of an index, or null outside 0 to kChainLength - 1.
constexpr const ChainStep* chainStep(int index) {
  return index >= 0 && index < kChainLength ? &kChain[index] : nullptr;
}

// The step whose screen has this class name, or null.
constexpr const ChainStep* chainStepOf(std::string_view screen) {
  for (const ChainStep& step : kChain)
    if (screen == step.screen) return &step;
  return nullptr;
}

// The screen class of a chain index ("LevelScreen" for 0, then "JIgSaw", "Repairing", ...),
// "" for any other.
constexpr const char* chainSceneName(int index) {
  const ChainStep* step = chainStep(index);
  return step ? step->screen : "";
}

// The picture a placeholder for a screen shows: "Placeholder_Cleaning.png".
inline std::string placeholderPictureName(std::string_view screen) {
  return "Placeholder_" + std::string(screen) + ".png";
}

}  // namespace brimwash
