#include "activities/players.h"

#include <string>

#include "activities/fuel/fuel_player.h"
#include "activities/jigsaw/jigsaw_player.h"
#include "activities/racing/racing_player.h"
#include "activities/repair/repair_player.h"
#include "activities/tracing/tracing_player.h"
#include "activities/wash/wash_player.h"
#include "app/chain_table.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/widgets/menu_item.h"
#include "engine/core/stage.h"
#include "engine/script/command_table.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/testing/test_driver.h"
#include "app/exit_popup.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

// One row for each activity of the chain (every step after the vehicle selection), in its order;
// an activity not built yet is played as its placeholder.
constexpr PlayerEntry kPlayers[] = {
    {"JIgSaw", playJigsaw},   {"Repairing", playRepair},  {"Cleaning", playWash},
    {"PetrolView", playFuel}, {"V1Tracing", playTracing}, {"RacingView", playRacing},
};
static_assert(followsChain(kPlayers, 1), "one player row for each activity of the chain, in order");

constexpr std::string_view kPlaceholderClass = "PlaceholderScreen";

bool nextButtonShows(const bw::TestDriver& driver) {
  const bw::Node* next = driver.firstByTag(SettingPanel::kNextTag);
  return next && next->isVisible();
}

std::string runSolve(bw::ScriptContext& ctx, const bw::ScriptCommand&) {
  return playRunningScreen(ctx.driver).failure;
}

// A player tried from wherever the run is: one that cannot finish says why in the log and the
// run goes on (the monkey's replays use it mid-activity).
std::string runTrySolve(bw::ScriptContext& ctx, const bw::ScriptCommand&) {
  const PlayResult played = playRunningScreen(ctx.driver);
  if (!played.finished) bw::log("try-solve: " + played.failure);
  return {};
}

std::string runSolveJigsaw(bw::ScriptContext& ctx, const bw::ScriptCommand& c) {
  JigsawSolveOptions options;
  options.dragSeconds = c.number(0, options.dragSeconds);
  return solveJigsaw(ctx.driver, options).failure;
}

}  // namespace

std::span<const PlayerEntry> playerTable() { return kPlayers; }

Player playerFor(std::string_view screen) {
  if (screen == kPlaceholderClass) return playPlaceholder;
  for (const PlayerEntry& entry : kPlayers)
    if (screen == entry.screen) return entry.play;
  return nullptr;
}

namespace {

void tapCentre(bw::TestDriver& driver, const bw::Node& node) {
  const bw::Rect box = node.boundingBox();
  driver.tap(node.parent()->localToWorld({box.midX(), box.midY()}));
}

// A child who finds the settings panel's exit popup open says "no" to it, and folds the panel's
// fan away (it covers the tools beside it), before playing on.
void clearTheWay(bw::TestDriver& driver) {
  auto* popup = static_cast<ExitPopup*>(driver.firstByClass("ExitPopup"));
  if (popup && popup->noButton) {
    driver.wait(1.1);  // the popup takes touches once it has grown in
    tapCentre(driver, *popup->noButton);
    driver.wait(0.6);
  }
  auto* panel = static_cast<SettingPanel*>(driver.firstByClass("SettingPanel"));
  if (panel && panel->isOpen && panel->items[0] && !panel->items[4]->isVisible()) {
    driver.wait(1.1);  // the fan takes touches once it has opened
    tapCentre(driver, *panel->items[0]);
    driver.wait(1.1);
  }
}

}  // namespace

PlayResult playRunningScreen(bw::TestDriver& driver) {
  if (playerFor(driver.sceneName())) clearTheWay(driver);
  const std::string screen = driver.sceneName();
  if (Player play = playerFor(screen)) return play(driver);
  return {false, "no player for " + (screen.empty() ? std::string("no screen") : screen)};
}

PlayResult playPlaceholder(bw::TestDriver& driver) {
  const bw::Size visible = bw::Stage::instance().visibleSize();
  driver.tap({visible.width / 2, visible.height / 2});
  if (nextButtonShows(driver)) return {true, {}};
  return {false, "the placeholder's tap did not show the next button"};
}

void addPlayerScriptCommands(bw::CommandTable& table) {
  table.add({"solve", {}, {bw::AppPhase::Running}, {}, runSolve});
  table.add({"try-solve", {}, {bw::AppPhase::Running}, {}, runTrySolve});
  table.add({"solve-jigsaw",
             {{"S", bw::ArgType::Seconds, true}},
             {bw::AppPhase::Running},
             {},
             runSolveJigsaw});
}

}  // namespace brimwash
