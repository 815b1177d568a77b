// Playing scripts end to end with a probe app: what each command does, the trace's events and
// their times, the tree dump's fields, background and foreground, and the exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/random.h"
#include "engine/script/script_runner.h"
#include "engine/testing/test_driver.h"
#include "tests/engine/script/json_value.h"
#include "tests/engine/testing/probe_app.h"

namespace bw {
namespace {

using testjson::Value;

// What one run left behind. `events` is the parsed form of `lines` in the same order, but a line
// that does not parse is left out of it, so the two match index for index only when all lines were
// good JSON.
struct Played {
  ScriptOutcome outcome;
  std::vector<std::string> lines;
  std::vector<Value> events;

  // The events of one kind, in order.
  std::vector<Value> of(const std::string& ev) const {
    std::vector<Value> out;
    for (const Value& e : events)
      if (e["ev"].text == ev) out.push_back(e);
    return out;
  }
  // "t ev text" for log and note events (the probe's lines say what the app heard).
  std::vector<std::string> said() const {
    // The time is taken as the text written in the trace, so 0.517 is compared digit for digit,
    // with no floating-point tolerance.
    std::vector<std::string> out;
    for (const Value& e : events)
      if (e["ev"].text == "log" || e["ev"].text == "note")
        out.push_back(e["t"].text + " " + e["ev"].text + " " + e["text"].text);
    return out;
  }
};

// A table with the engine's commands plus two of the app's own: `roll` logs a random number,
// `fail` fails with its words as the reason.
CommandTable testTable() {
  CommandTable table = builtinCommands();
  // An action returns an empty string on success and the reason on failure. Logging the number
  // puts it in the trace, where a test can compare it.
  table.add({"roll", {}, {AppPhase::Running}, {}, [](ScriptContext&, const ScriptCommand&) {
               logf("roll %llu", static_cast<unsigned long long>(Random::shared().next()));
               return std::string();
             }});
  table.add({"fail",
             {{"WHY", ArgType::Rest}},
             {AppPhase::Running},
             {},
             [](ScriptContext&, const ScriptCommand& c) {
               // The words are joined by single spaces. With no words the reason is empty, which
               // counts as success.
               std::string why;
               for (const ScriptArg& word : c.args) why += (why.empty() ? "" : " ") + word.text;
               return why;
             }});
  return table;
}

// Runs a script from text and reads its trace back line by line, checking on the way that each
// line is a JSON object by itself. The name "test.script" is what the error messages begin with.
Played play(std::string_view script, const ScriptRunOptions& options = {},
            const ApplicationFactory& factory = probe::makeApp) {
  std::ostringstream trace;
  Played run;
  run.outcome = runScriptText(script, testTable(), factory, options, trace, "test.script");
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) {
    run.lines.push_back(line);
    std::optional<Value> event = testjson::parse(line);
    EXPECT_TRUE(event && event->kind == Value::Object) << "not a JSON object: " << line;
    if (event) run.events.push_back(std::move(*event));
  }
  return run;
}

// Only the probe's own lines and notes (not the engine's and the store's).
std::vector<std::string> probeSaid(const Played& run) {
  std::vector<std::string> out;
  for (const std::string& s : run.said())
    if (s.find(" log probe ") != std::string::npos || s.find(" note ") != std::string::npos ||
        s.find(" log roll ") != std::string::npos)
      out.push_back(s);
  return out;
}

struct CommandCase {
  const char* name;
  const char* script;  // played after "launch"
  std::vector<std::string> said;
};

TEST(ScriptCommands, EachCommandDoesWhatItSays) {
  // Time moves in frames of 1/60 s and a wait comes out as whole frames: 0.5 s is 30, and 0.01 s
  // (0.6 of a frame) is one, giving 31/60 = 0.517. A tap lifts one frame after it goes down. A
  // drag of 0.05 s takes 3 frames, covers a third of the way in each (20, -10 after the first) and
  // lifts in the frame of its last move; a drag of 0 s still takes one frame. A finger left out is
  // 0.
  const CommandCase cases[] = {
      {"wait",
       "wait 0.5\nnote a\nwait 0.01\nnote b\nwait 0\nnote c",
       {"0.5 note a", "0.517 note b", "0.517 note c"}},
      {"down move up",
       "down 10 20\nmove 30 40\nwait 0.05\nup 50 60",
       {"0 log probe began 10.000,20.000 finger 0 frame 0",
        "0 log probe moved 30.000,40.000 finger 0 frame 0",
        "0.05 log probe ended 50.000,60.000 finger 0 frame 3"}},
      {"fingers and cancel",
       "down 1 2 3\ndown 4 5 0\ncancel 6 7 3\nup 8 9",
       {"0 log probe began 1.000,2.000 finger 3 frame 0",
        "0 log probe began 4.000,5.000 finger 0 frame 0",
        "0 log probe cancelled 6.000,7.000 finger 3 frame 0",
        "0 log probe ended 8.000,9.000 finger 0 frame 0"}},
      {"tap",
       "wait 1\ntap 300 200",
       {"1 log probe began 300.000,200.000 finger 0 frame 60",
        "1.017 log probe ended 300.000,200.000 finger 0 frame 61"}},
      {"drag",
       "drag 0 0 60 -30 0.05",
       {"0 log probe began 0.000,0.000 finger 0 frame 0",
        "0.017 log probe moved 20.000,-10.000 finger 0 frame 1",
        "0.033 log probe moved 40.000,-20.000 finger 0 frame 2",
        "0.05 log probe moved 60.000,-30.000 finger 0 frame 3",
        "0.05 log probe ended 60.000,-30.000 finger 0 frame 3"}},
      {"drag of no time",
       "drag 5 5 9 9 0 2",
       {"0 log probe began 5.000,5.000 finger 2 frame 0",
        "0.017 log probe moved 9.000,9.000 finger 2 frame 1",
        "0.017 log probe ended 9.000,9.000 finger 2 frame 1"}},
      {"back", "back", {"0 log probe key back"}},
      {"background and foreground",
       "wait 0.5\nbackground\nwait 2\nnote away\nforeground\ntap 1 1",
       {"0.5 log probe background", "2.5 note away", "2.5 log probe foreground",
        "2.5 log probe began 1.000,1.000 finger 0 frame 30",
        "2.517 log probe ended 1.000,1.000 finger 0 frame 31"}},
      {"note", "note  step 1: \"the wash\"  done", {"0 note step 1: the wash done"}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Played run = play(std::string("launch\n") + c.script);
    EXPECT_EQ(run.outcome.exitCode, kScriptOk) << run.outcome.error;
    std::vector<std::string> said = probeSaid(run);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "0 log probe launched 1300x768");
    // The launch line is the same for all cases, so it is checked once and taken off; the table
    // lists only what follows it.
    said.erase(said.begin());
    EXPECT_EQ(said, c.said);
  }
}

TEST(ScriptCommands, ScreenAndSeedSetUpTheLaunch) {
  // The test and the script draw from one shared generator. Seeding it here and drawing once gives
  // the number `roll` must log, which holds only while nothing in the launch draws before it.
  Random::shared().seed(77);
  const std::string expected = "0 log roll " + std::to_string(Random::shared().next());
  Played run = play("screen 1920 1080\nseed 77\nlaunch\nroll");
  EXPECT_EQ(probeSaid(run), (std::vector<std::string>{"0 log probe launched 1920x1080", expected}));

  Played defaults = play("launch\nroll");
  // Without `screen` and `seed` lines the run uses 1300x768 and seed 1. The run has moved the
  // generator on, so it is seeded again before drawing the number to compare.
  Random::shared().seed(1);
  EXPECT_EQ(probeSaid(defaults),
            (std::vector<std::string>{"0 log probe launched 1300x768",
                                      "0 log roll " + std::to_string(Random::shared().next())}));
}

TEST(ScriptCommands, CommandLineReplacesScreenAndSeedLines) {
  // The script still has its own `screen` and `seed` lines, so the result shows which side wins:
  // 2048x1536 and seed 3, not 1920x1080 and seed 77.
  ScriptRunOptions options;
  options.screenWidth = 2048;
  options.screenHeight = 1536;
  options.seed = 3;
  Random::shared().seed(3);
  const std::string expected = "0 log roll " + std::to_string(Random::shared().next());
  Played run = play("screen 1920 1080\nseed 77\nlaunch\nroll", options);
  EXPECT_EQ(probeSaid(run), (std::vector<std::string>{"0 log probe launched 2048x1536", expected}));
}

TEST(ScriptCommands, TheEngineCommandsKeepTheirDocumentedForm) {
  const CommandTable table = builtinCommands();
  const char* usages[] = {
      "screen W H",   "seed N",     "launch",         "wait S",      "down X Y [F]",
      "move X Y [F]", "up X Y [F]", "cancel X Y [F]", "tap X Y [F]", "drag X1 Y1 X2 Y2 S [F]",
      "back",         "background", "foreground",     "dump",        "note [TEXT...]",
  };
  for (const char* usage : usages) {
    // For a command without arguments find() gives npos, and substr() then keeps the whole string.
    const std::string name = std::string(usage).substr(0, std::string(usage).find(' '));
    const CommandSpec* definition = table.find(name);
    ASSERT_NE(definition, nullptr) << name;
    EXPECT_EQ(definition->usage(), usage);
  }
  // Each listed name was found above, so equal counts mean the table has no command that the list
  // lacks.
  EXPECT_EQ(table.names().size(), std::size(usages));
}

TEST(ScriptTrace, TheSameScriptGivesTheSameTrace) {
  const char* script =
      "screen 1920 1080\nseed 4\nlaunch\nroll\ntap 650 384\ndrag 1 1 500 300 0.3\n"
      "tap 1250 750\nwait 0.5\ndump\nbackground\nwait 1\nforeground\nwait 1\ndump";
  // Both runs share one process, so state left over from the first, such as the advanced random
  // generator, would show up as a difference in the second.
  Played first = play(script), second = play(script);
  // Two empty traces would be equal too, so the script must have produced a fair number of events.
  EXPECT_GT(first.lines.size(), 10u);
  EXPECT_EQ(first.lines, second.lines);
}

TEST(ScriptTrace, EveryEventHasItsTimeAndKindFirst) {
  Played run = play(
      "launch\nwait 0.0167\nnote one\nwait 0.0167\nnote two\nwait 0.4667\nnote half\n"
      "wait 0.5\nnote second\nwait 0.0167\nnote later\nwait 100\nnote long");
  ASSERT_FALSE(run.events.empty());
  const std::regex threeDecimals(R"(\d+(\.\d{1,3})?)");
  for (const Value& e : run.events) {
    ASSERT_GE(e.keyOrder.size(), 2u);
    EXPECT_EQ(e.keyOrder[0], "t");
    EXPECT_EQ(e.keyOrder[1], "ev");
    EXPECT_EQ(e["t"].kind, Value::Number);
    EXPECT_TRUE(std::regex_match(e["t"].text, threeDecimals)) << e["t"].text;
  }
  std::vector<std::string> times;
  for (const Value& note : run.of("note")) times.push_back(note["t"].text);
  // The times are whole frames over 60. A wait of 0.0167 s is 1.002 frames and counts as one, so
  // the notes fall on frames 1, 2, 30 (28 more for 0.4667 s), 60, 61 and 6061: 1/60 is written
  // 0.017, 30/60 as 0.5 and 6061/60 as 101.017.
  EXPECT_EQ(times, (std::vector<std::string>{"0.017", "0.033", "0.5", "1", "1.017", "101.017"}));
}

TEST(ScriptTrace, LogLinesLoseTheirNewlineAndScenesAreNamedByTheirLayer) {
  // The tap goes down at 0.5 and lifts one frame later, at 0.517, the time at which the second
  // scene is reported.
  Played run = play("launch\nwait 0.5\ntap 1250 750\nwait 1");
  std::vector<std::string> scenes;
  for (const Value& s : run.of("scene")) scenes.push_back(s["t"].text + " " + s["name"].text);
  EXPECT_EQ(scenes, (std::vector<std::string>{"0 ProbeLayer", "0.517 SecondLayer"}));
  Played faded = play("launch\nwait 0.5\ntap 50 750\nwait 2");
  scenes.clear();
  for (const Value& s : faded.of("scene")) scenes.push_back(s["t"].text + " " + s["name"].text);
  // A fade through black hands over half-way.
  EXPECT_EQ(scenes, (std::vector<std::string>{"0 ProbeLayer", "1 SecondLayer"}));
  // The audio engine's own event reaches the same trace.
  auto sounds = run.of("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["file"].text, "probe.mp3");
  EXPECT_EQ(sounds[0]["t"].text, "0.5");
  for (const Value& log : run.of("log")) EXPECT_EQ(log["text"].text.find('\n'), std::string::npos);
}

TEST(ScriptTrace, EngineLogLinesWithNewlinesStayOneLine) {
  // Logs before the base class does its own launch. One trailing newline is dropped, while a
  // newline inside the text is kept and must be escaped in the JSON: written raw, it would split
  // the event over two lines and play() would fail to parse them.
  struct MultiLineApp : probe::ProbeApp {
    bool applicationDidLaunch() override {
      log("first\n");
      log("two\nlines\n");
      return probe::ProbeApp::applicationDidLaunch();
    }
  };
  Played run = play("launch", {}, [] { return std::make_unique<MultiLineApp>(); });
  auto said = run.said();
  ASSERT_GE(said.size(), 2u);
  EXPECT_NE(std::find(said.begin(), said.end(), "0 log first"), said.end());
  EXPECT_NE(std::find(said.begin(), said.end(), "0 log two\nlines"), said.end());
}

// The probe's star, from a tree dump.
const Value* findStar(const Value& node) {
  if (node["image"].text == "probe_star.png") return &node;
  for (const Value& child : node["children"].items)
    if (const Value* found = findStar(child)) return found;
  return nullptr;
}

std::vector<double> numbers(const Value& array) {
  std::vector<double> out;
  for (const Value& v : array.items) out.push_back(v.number);
  return out;
}

TEST(ScriptTrace, DumpWritesTheRunningSceneWithEveryNodeField) {
  Played run = play("launch\nwait 1\ndump");
  auto trees = run.of("tree");
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0]["t"].text, "1");
  const Value& root = trees[0]["root"];
  EXPECT_EQ(root["type"].text, "Scene");
  // `class` names a type of the app's own, as on the layer below; a plain engine node has only
  // `type`.
  EXPECT_FALSE(root.has("class"));
  EXPECT_FALSE(root.has("image"));
  ASSERT_EQ(root["children"].items.size(), 1u);

  const Value& layer = root["children"][0];
  EXPECT_EQ(layer["type"].text, "Layer");
  EXPECT_EQ(layer["class"].text, "ProbeLayer");
  EXPECT_EQ(numbers(layer["size"]), (std::vector<double>{1300, 768}));
  EXPECT_EQ(numbers(layer["world"]), (std::vector<double>{650, 384}));  // its centre, the pivot

  const Value* star = findStar(root);
  ASSERT_NE(star, nullptr);
  const std::vector<std::string> fields{"type", "image", "pos",   "world",   "anchor",
                                        "size", "scale", "rot",   "opacity", "visible",
                                        "z",    "tag",   "flipX", "actions", "children"};
  // This compares the whole list, so a field that is added, lost or moved fails here. There is no
  // `class` because the star is a plain Sprite.
  EXPECT_EQ(star->keyOrder, fields);
  EXPECT_EQ((*star)["type"].text, "Sprite");
  EXPECT_EQ(numbers((*star)["pos"]), (std::vector<double>{100, 200}));
  EXPECT_EQ(numbers((*star)["world"]), (std::vector<double>{100, 200}));
  EXPECT_EQ(numbers((*star)["anchor"]), (std::vector<double>{0.5, 0.5}));
  // The size is the one before scaling: 40 x 20, although the scale is (2, 0.5).
  EXPECT_EQ(numbers((*star)["size"]), (std::vector<double>{40, 20}));
  EXPECT_EQ(numbers((*star)["scale"]), (std::vector<double>{2, 0.5}));
  EXPECT_EQ((*star)["rot"].number, 120);  // 30, turning 90 a second
  EXPECT_EQ((*star)["opacity"].number, 128);
  EXPECT_FALSE((*star)["visible"].boolean);
  // The kind is checked as well, so that a value which is not a boolean cannot pass for false.
  EXPECT_EQ((*star)["visible"].kind, Value::Bool);
  EXPECT_EQ((*star)["z"].number, 3);
  EXPECT_EQ((*star)["tag"].number, 7);
  EXPECT_TRUE((*star)["flipX"].boolean);
  EXPECT_EQ((*star)["actions"].number, 1);

  ASSERT_EQ((*star)["children"].items.size(), 1u);
  const Value& badge = (*star)["children"][0];
  EXPECT_EQ(badge["type"].text, "Node");
  EXPECT_EQ(badge["class"].text, "ProbeBadge");
  EXPECT_EQ(badge["tag"].number, 9);
  EXPECT_FALSE(badge["flipX"].boolean);
  EXPECT_FALSE(badge.has("image"));
  // The badge sits at the star's content origin: the star's bottom-left corner before it is
  // turned and mirrored, 40 x 20 scaled by (2, 0.5) about the star's centre.
  const std::vector<double> world = numbers(badge["world"]);
  ASSERT_EQ(world.size(), 2u);
  // Only the distance to the star's centre is checked, since turning and mirroring do not change
  // it. Half the scaled size is 40 * 2 / 2 = 40 across and 20 * 0.5 / 2 = 5 up, so the badge lies
  // hypot(40, 5), about 40.3, away.
  EXPECT_NEAR(std::hypot(world[0] - 100, world[1] - 200), std::hypot(40.0, 5.0), 1e-2);
}

TEST(ScriptTrace, DumpWithoutARunningSceneWritesNull) {
  // This app starts successfully but never runs a scene. The dump must still write its event, with
  // a null root, so that a reader of the trace can tell it from a dump that did not happen.
  struct NoSceneApp : Application {
    bool applicationDidLaunch() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  };
  Played run = play("launch\ndump", {}, [] { return std::make_unique<NoSceneApp>(); });
  auto trees = run.of("tree");
  ASSERT_EQ(trees.size(), 1u);
  EXPECT_EQ(trees[0]["root"].kind, Value::Null);
  EXPECT_TRUE(run.of("scene").empty());
}

TEST(ScriptTrace, BackgroundStopsTheAppButNotTheScriptsTime) {
  // `dump` is allowed in the background too, which lets the first tree show the star as it was
  // when the app left the screen, 2 s earlier.
  Played run = play("launch\nwait 0.5\nbackground\nwait 2\ndump\nforeground\nwait 0.5\ndump");
  auto trees = run.of("tree");
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0]["t"].text, "2.5");
  EXPECT_EQ(trees[1]["t"].text, "3");
  // The star turns only while the app is on screen: 0.5 s, then 0.5 s more.
  EXPECT_EQ((*findStar(trees[0]["root"]))["rot"].number, 75);
  // From 30 degrees at 90 a second, 0.5 s gives 75 and 1 s gives 120. If the 2 s in the background
  // counted, this would be 300.
  EXPECT_EQ((*findStar(trees[1]["root"]))["rot"].number, 120);
}

struct ExitCase {
  const char* script;
  int exitCode;
  const char* error;  // the whole message
};

TEST(ScriptExit, UnreadableLinesStopTheRunBeforeItStarts) {
  const ExitCase cases[] = {
      {"launch\nwait 1\ntapp 1 2", kScriptUnreadable, "test.script:3: unknown command `tapp`"},
      {"launch\ndrag 1 2 3 4", kScriptUnreadable,
       "test.script:2: `drag` takes `drag X1 Y1 X2 Y2 S [F]`: S is missing"},
      {"launch\n\nscreen 1920 1080", kScriptUnreadable,
       "test.script:3: `screen` must come before `launch` (line 1)"},
      {"launch\nbackground\nback", kScriptUnreadable,
       "test.script:3: `back` while the app is in the background (since line 2): put "
       "`foreground` first"},
      {"tap 1 2", kScriptUnreadable,
       "test.script:1: `tap` before `launch`: the app is not running yet"},
      {"launch\nwait 4000", kScriptUnreadable,
       "test.script:2: `wait`: S must be a number of seconds from 0 to 3600, got `4000`"},
      {"launch\nnote start\nfail it broke\nnote never", kScriptFailed, "test.script:3: it broke"},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.script);
    Played run = play(c.script);
    EXPECT_EQ(run.outcome.exitCode, c.exitCode);
    EXPECT_EQ(run.outcome.error, c.error);
    if (c.exitCode == kScriptUnreadable) {
      EXPECT_TRUE(run.lines.empty());
    }
  }
  // A failure while running keeps the events written before it and stops there, so the note after
  // `fail` does not appear.
  Played failed = play("launch\nnote start\nfail it broke\nnote never");
  EXPECT_EQ(probeSaid(failed),
            (std::vector<std::string>{"0 log probe launched 1300x768", "0 note start"}));
}

TEST(ScriptExit, AnAppThatDoesNotStartFailsTheLaunch) {
  // The factory returns no app at all. The script itself is readable, so this counts as a failed
  // run, reported on the line of `launch`.
  Played run = play("launch\nnote never", {}, [] { return std::unique_ptr<Application>(); });
  EXPECT_EQ(run.outcome.exitCode, kScriptFailed);
  EXPECT_EQ(run.outcome.error, "test.script:1: the app did not start (see the log)");
}

TEST(ScriptExit, ScriptFilesThatCannotBeRead) {
  std::ostringstream trace;
  const CommandTable table = testTable();
  const std::string notRegular =
      ": not a regular file (a script is read from a file, or from standard input as `-`)";
  // A path that does not exist gets the system's own reason. The directory and the device do
  // exist, but are refused because they are not regular files.
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/a.script", ": No such file or directory"},
      {std::filesystem::temp_directory_path().string(), notRegular},
      {"/dev/null", notRegular},
  };
  for (const auto& [path, reason] : cases) {
    ScriptOutcome out = runScriptFile(path, table, probe::makeApp, {}, trace);
    EXPECT_EQ(out.exitCode, kScriptUnreadable) << path;
    EXPECT_EQ(out.error, "cannot read the script " + path + reason);
  }
  const auto file = std::filesystem::temp_directory_path() / "brimwash-runner-test.script";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // runner opens the file.
  std::ofstream(file) << "launch\r\nnote from a file\r\n";
  ScriptOutcome out = runScriptFile(file.string(), table, probe::makeApp, {}, trace);
  EXPECT_EQ(out.exitCode, kScriptOk) << out.error;
  // The raw trace is searched here, so this also fixes the order of the keys and shows that the
  // carriage return did not get into the note.
  EXPECT_NE(trace.str().find(R"("ev":"note","text":"from a file")"), std::string::npos);
  std::filesystem::remove(file);
}

// A script may hold 64 MiB; a byte more is refused at the line it falls on, before anything runs.
TEST(ScriptExit, AScriptFileMayHoldUpToItsLimit) {
  // The process id keeps test processes that run at the same time from writing to the same file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("brimwash-runner-limit-" + std::to_string(::getpid()) + ".script");
  // With its newline the line is exactly 4096 bytes, the longest allowed, and that size divides 64
  // MiB evenly. The loop below therefore stops on the limit itself after 16384 lines, not
  // somewhere past it.
  const std::string comment = std::string(kMaxScriptLineBytes - 1, '#') + "\n";
  {
    // Binary mode keeps each newline at one byte, and the inner block closes the stream so that
    // the size is read after all bytes are written.
    std::ofstream out(file, std::ios::binary);
    for (size_t written = 0; written < kMaxScriptBytes; written += comment.size()) out << comment;
  }
  ASSERT_EQ(std::filesystem::file_size(file), kMaxScriptBytes);
  std::string text;
  ScriptError error;
  EXPECT_TRUE(readScriptFile(file.string(), text, &error)) << error.message;
  EXPECT_EQ(text.size(), kMaxScriptBytes);

  std::ofstream(file, std::ios::binary | std::ios::app) << "launch\n";
  std::ostringstream trace;
  ScriptOutcome out = runScriptFile(file.string(), testTable(), probe::makeApp, {}, trace);
  std::filesystem::remove(file);
  EXPECT_EQ(out.exitCode, kScriptUnreadable);
  EXPECT_EQ(out.error, file.string() + ":" + std::to_string(kMaxScriptBytes / comment.size() + 1) +
                           ": the script goes on past 64 MiB, the most a script may hold");
  EXPECT_EQ(trace.str(), "");
}

}  // namespace
}  // namespace bw
