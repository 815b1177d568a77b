// libFuzzer target: any bytes read as a script either give the first unreadable line (and no
// commands) or commands whose arguments are all in their ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/script/script.h"

namespace {

// The engine's own commands, with their argument shapes and phases (no actions: nothing runs).
bw::CommandTable fuzzTable() {
  using bw::AppPhase;
  using bw::ArgType;
  const std::vector<AppPhase> running = {AppPhase::Running};
  const std::vector<AppPhase> anyLaunched = {AppPhase::Running, AppPhase::Background};
  const bw::ArgSpec x{"X", ArgType::Number}, y{"Y", ArgType::Number},
      finger{"F", ArgType::Count, true};
  bw::CommandTable t;
  t.add({"screen",
         {{"W", ArgType::Pixels}, {"H", ArgType::Pixels}},
         {AppPhase::NotLaunched},
         {},
         {}});
  t.add({"seed", {{"N", ArgType::Seed}}, {AppPhase::NotLaunched}, {}, {}});
  t.add({"launch", {}, {AppPhase::NotLaunched}, AppPhase::Running, {}});
  t.add({"wait", {{"S", ArgType::Seconds}}, anyLaunched, {}, {}});
  for (const char* touch : {"down", "move", "up", "cancel", "tap"})
    t.add({touch, {x, y, finger}, running, {}, {}});
  t.add({"drag",
         {x, y, {"X2", ArgType::Number}, {"Y2", ArgType::Number}, {"S", ArgType::Seconds}, finger},
         running,
         {},
         {}});
  t.add({"back", {}, running, {}, {}});
  t.add({"background", {}, running, AppPhase::Background, {}});
  t.add({"foreground", {}, {AppPhase::Background}, AppPhase::Running, {}});
  t.add({"dump", {}, anyLaunched, {}, {}});
  t.add({"note", {{"TEXT", ArgType::Rest}}, anyLaunched, {}, {}});
  t.add({"store",
         {{"KEY", ArgType::Word}, {"VALUE", ArgType::Word}},
         {AppPhase::NotLaunched},
         {},
         {}});
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bw::CommandTable table = fuzzTable();
  const bw::ParsedScript parsed = bw::parseScript(
      std::string_view(reinterpret_cast<const char*>(data), size), table);
  if (parsed.error) {
    if (!parsed.script.commands.empty() || parsed.error->line < 1) std::abort();
    // The message echoes at most the start of a word, however long the line.
    if (parsed.error->message.size() > 1024) std::abort();
    return 0;
  }
  for (const bw::ScriptCommand& c : parsed.script.commands)
    for (const bw::ScriptArg& a : c.args)
      if (!std::isfinite(a.number) || std::fabs(a.number) > 1.9e19) std::abort();
  return 0;
}
