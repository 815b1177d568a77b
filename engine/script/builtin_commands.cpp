// The engine's script commands. Each handler runs one line through the test driver; the
// argument checks and the app phases they need are in the table, checked before the run.
#include "engine/core/geometry.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/script/script_runner.h"
#include "engine/script/trace_events.h"
#include "engine/testing/test_driver.h"

namespace bw {
namespace {

using P = AppPhase;
// The parser refuses a line whose command does not list the app's current phase, so touches and
// `back` need the foreground, while `wait`, `dump` and `note` also work in the background.
const std::vector<AppPhase> kBeforeLaunch{P::NotLaunched};
const std::vector<AppPhase> kRunning{P::Running};
const std::vector<AppPhase> kLaunched{P::Running, P::Background};

ArgSpec number(std::string name) { return {std::move(name), ArgType::Number}; }
ArgSpec seconds(std::string name) { return {std::move(name), ArgType::Seconds}; }
// The third field marks it optional, so it has to stay last in an argument list; handlers read a
// missing finger as 0 through fingerAt.
ArgSpec finger() { return {"F", ArgType::Count, true}; }

// Takes arguments i and i + 1. The parser keeps coordinates within a million either way, so
// narrowing to float stays finite.
Vec2 point(const ScriptCommand& c, size_t i) {
  return {float(c.number(i)), float(c.number(i + 1))};
}
int fingerAt(const ScriptCommand& c, size_t i) { return int(c.whole(i, 0)); }

// A handler that cannot fail.
template <typename Fn>
CommandHandler always(Fn fn) {
  // The lambda holds its own copy of `fn`, since the handler lives on in the table and in parsed
  // scripts; the empty string it returns means success.
  return [fn](ScriptContext& ctx, const ScriptCommand& c) -> std::string {
    fn(ctx.driver, c, ctx.options);
    return {};
  };
}

// The touch commands differ only in the member function called, which is captured by value. `tap
// 10 20` has two arguments, so index 2 is absent and finger 0 is used.
void addTouch(CommandTable& table, const char* name, void (TestDriver::*touch)(Vec2, int)) {
  table.add({name,
             {number("X"), number("Y"), finger()},
             kRunning,
             {},
             always([touch](TestDriver& d, const ScriptCommand& c, const ScriptRunOptions&) {
               (d.*touch)(point(c, 0), fingerAt(c, 2));
             })});
}

}  // namespace

void addBuiltinCommands(CommandTable& table) {
  table.add({"screen",
             {{"W", ArgType::Pixels}, {"H", ArgType::Pixels}},
             kBeforeLaunch,
             {},
             always([](TestDriver& d, const ScriptCommand& c, const ScriptRunOptions& o) {
               if (!o.screenWidth) d.setSurfaceSize(int(c.whole(0)), int(c.whole(1)));
             })});
  table.add({"seed",
             {{"N", ArgType::Seed}},
             kBeforeLaunch,
             {},
             always([](TestDriver& d, const ScriptCommand& c, const ScriptRunOptions& o) {
               // A seed from the run options already reached the driver when it was made, so the
               // script's line is then checked but changes nothing.
               if (!o.seed) d.setSeed(c.whole(0));
             })});
  table.add({"launch",
             {},
             kBeforeLaunch,
             P::Running,
             [](ScriptContext& ctx, const ScriptCommand&) -> std::string {
               ctx.driver.launch();
               // The parser assumes from here on that the app is running; only the run can tell,
               // so a failed start returns a reason and stops the script before any later line.
               return ctx.driver.launched() ? "" : "the app did not start (see the log)";
             }});
  table.add({"wait",
             {seconds("S")},
             kLaunched,
             {},
             always([](TestDriver& d, const ScriptCommand& c, const ScriptRunOptions&) {
               d.wait(c.number(0));
             })});
  addTouch(table, "down", &TestDriver::touchDown);
  addTouch(table, "move", &TestDriver::touchMove);
  addTouch(table, "up", &TestDriver::touchUp);
  addTouch(table, "cancel", &TestDriver::touchCancel);
  addTouch(table, "tap", &TestDriver::tap);
  table.add({"drag",
             {number("X1"), number("Y1"), number("X2"), number("Y2"), seconds("S"), finger()},
             kRunning,
             {},
             always([](TestDriver& d, const ScriptCommand& c, const ScriptRunOptions&) {
               // Each point uses two arguments, at 0 and 2, which puts the duration at 4 and the
               // optional finger at 5.
               d.drag(point(c, 0), point(c, 2), c.number(4), fingerAt(c, 5));
             })});
  table.add({"back",
             {},
             kRunning,
             {},
             always([](TestDriver& d, const ScriptCommand&, const ScriptRunOptions&) {
               d.pressBack();
             })});
  table.add({"background",
             {},
             kRunning,
             P::Background,
             always([](TestDriver& d, const ScriptCommand&, const ScriptRunOptions&) {
               d.enterBackground();
             })});
  table.add({"foreground",
             {},
             {P::Background},
             P::Running,
             always([](TestDriver& d, const ScriptCommand&, const ScriptRunOptions&) {
               d.enterForeground();
             })});
  table.add({"dump",
             {},
             kLaunched,
             {},
             always([](TestDriver& d, const ScriptCommand&, const ScriptRunOptions&) {
               traceTree(d.runningScene());
             })});
  table.add({"note",
             {{"TEXT", ArgType::Rest}},
             kLaunched,
             {},
             always([](TestDriver&, const ScriptCommand& c, const ScriptRunOptions&) {
               std::string text;
               // Words are joined by one space, so extra spaces between them are lost; spaces
               // inside a quoted word are kept.
               for (const ScriptArg& word : c.args) text += (text.empty() ? "" : " ") + word.text;
               traceNote(text);
             })});
}

CommandTable builtinCommands() {
  CommandTable table;
  addBuiltinCommands(table);
  return table;
}

}  // namespace bw
