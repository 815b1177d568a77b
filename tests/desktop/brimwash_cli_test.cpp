// The brimwash executable run as a program: the sample script end to end, the trace on stdout or
// in a file, and the exit codes and messages for bad scripts and bad arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/image/png.h"

namespace {

namespace fs = std::filesystem;

// What one finished run left behind. `exitCode` stays -1 unless the shell exited normally, so a
// run that was killed can't match the 0, 1 or 2 the tests expect.
struct Result {
  int exitCode = -1;
  std::string out, err;
};

// Reads the whole file byte for byte. A file that can't be opened gives "" and no error, so a
// check against "" holds both for an empty file and for one that was never made.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a folder of its own for scripts, traces, shots and captured output. Tests put
// their input there with write(), start the program through run() and then check the Result and
// the files left behind.
class BrimwashCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps the tests apart when they run side by side in separate
    // processes.
    dir_ = fs::temp_directory_path() /
           ("brimwash-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same path can come up again in a later run, so whatever a test that died before TearDown
    // left there goes first. Otherwise an old trace or picture could satisfy a check.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary, so it is flushed and closed at the end of its statement and the
  // text is on disk before the program starts. Binary mode keeps the newlines as given.
  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  // Runs the program built with the sample app, or the game, with `args` (paths in this
  // test's own folder need no quoting).
  Result run(const std::string& args, const char* program = BRIMWASH_SAMPLE) {
    // Every run in a test writes over these two files. The Result holds copies of their text, so
    // an earlier Result stays good after a second run.
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    // The line goes through the shell, so `args` may hold a redirection of its own, such as `-
    // </dev/zero`, and `program` may hold a prefix such as `timeout 60`. For the same reason a
    // path with spaces must come already quoted.
    const std::string command = std::string(program) + " " + args + " >" + out.string() + " 2>" +
                                err.string();
    const int status = std::system(command.c_str());
    Result r;
    // system() returns a wait status, not the exit code, so the code has to be unpacked from it.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
  }

  fs::path dir_;
};

TEST_F(BrimwashCli, PlaysTheSampleScriptIntoATraceFile) {
  const fs::path trace = dir_ / "trace.jsonl";
  Result r = run("--headless --script " + std::string(BW_SOURCE_DIR) +
                 "/docs/examples/sample.script --trace " + trace.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // With --trace naming a file, nothing of the trace may also reach stdout.
  EXPECT_EQ(r.out, "");
  const std::string text = readAll(trace);
  EXPECT_NE(text.find(R"({"t":0,"ev":"scene","name":"SampleScreen"})"), std::string::npos);
  EXPECT_NE(text.find(R"({"t":1,"ev":"log","text":"sample: play tapped"})"), std::string::npos);
  EXPECT_NE(text.find(R"("ev":"tree")"), std::string::npos);
  EXPECT_NE(text.find(R"("ev":"log","text":"sample: back key")"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(BrimwashCli, WritesTheTraceToStdoutWithoutTraceOption) {
  const fs::path script = write("a.script", "launch\nwait 0.5\nnote here\n");
  // This run spells the option `--script=` while others put a space before the path, so both forms
  // are covered.
  Result r = run("--headless --script=" + script.string() + " --screen 1920x1080 --seed 9");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The note is stamped 0.5 because the script waits half a second after launch before writing it.
  EXPECT_NE(r.out.find(R"({"t":0.5,"ev":"note","text":"here"})"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST_F(BrimwashCli, UnreadableScriptLineExitsWithTwoAndItsLineNumber) {
  const fs::path script = write("bad.script", "# a comment\nlaunch\n\njump 3 4\nwait 1\n");
  const fs::path trace = dir_ / "trace.jsonl";
  Result r = run("--headless --script " + script.string() + " --trace " + trace.string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "brimwash: " + script.string() + ":4: unknown command `jump`\n");
  // `launch` stands before the bad line, yet it leaves nothing in the trace: an unreadable line
  // anywhere keeps the whole script from playing.
  EXPECT_EQ(readAll(trace), "");
}

TEST_F(BrimwashCli, BadArgumentsExitWithTwoAndTheUsage) {
  const fs::path script = write("ok.script", "launch\n");
  struct Case {
    std::string args;
    std::string message;
  };
  // Each message is looked for anywhere in stderr, so the text around it is free to change. The
  // last case spells the script's own path with an extra `.` in it, so comparing the two paths as
  // plain strings would not notice that they name one file.
  const Case cases[] = {
      {"--script " + script.string(), "brimwash: --script needs --headless\n"},
      {"--headless --script " + script.string() + " --screen 12", "--screen takes WxH"},
      {"--headless --script " + script.string() + " --colour red", "unknown option `--colour`"},
      {"--headless --script " + (dir_ / "missing.script").string(),
       "brimwash: cannot read the script " + (dir_ / "missing.script").string() +
           ": No such file or directory\n"},
      {"--headless --script " + script.string() + " --trace " + (dir_ / "no/such/t.jsonl").string(),
       "brimwash: cannot write the trace"},
      {"--headless --script " + script.string() + " --trace " + (dir_ / "." / "ok.script").string(),
       "would overwrite the script"},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\nstderr: " << r.err;
  }
  // The refusal must come before the trace is opened for writing, as opening it would already have
  // emptied the script.
  EXPECT_EQ(readAll(script), "launch\n");
}

// A script is read from a regular file or from standard input, never past its limit: a device or
// a FIFO is refused at once, and a stream that never ends stops at the limit, with exit code 2.
TEST_F(BrimwashCli, ScriptsThatNeverEndOrNeverComeAreRefused) {
  // Nobody opens this FIFO for writing, so an ordinary open for reading would wait for ever.
  const fs::path fifo = dir_ / "no-writer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string notRegular =
      ": not a regular file (a script is read from a file, or from standard input as `-`)\n";
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "brimwash: cannot read the script /dev/zero" + notRegular},
      {"/dev/urandom", "brimwash: cannot read the script /dev/urandom" + notRegular},
      {fifo.string(), "brimwash: cannot read the script " + fifo.string() + notRegular},
      {"- </dev/zero",
       "brimwash: <stdin>:1: the script goes on past 64 MiB, the most a script may hold\n"},
  };
  // A run that blocks or reads for ever is stopped, and fails the case.
  const std::string program = std::string("timeout 60 ") + BRIMWASH_SAMPLE;
  for (const auto& [script, message] : cases) {
    Result r = run("--headless --script " + script, program.c_str());
    EXPECT_EQ(r.exitCode, 2) << script;
    EXPECT_EQ(r.err, message) << script;
    EXPECT_EQ(r.out, "") << script;
  }
}

TEST_F(BrimwashCli, PlaysAScriptFromStandardInput) {
  const fs::path good = write("good.script", "launch\nnote from stdin\n");
  Result r = run("--headless --script - <" + good.string());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(R"("ev":"note","text":"from stdin")"), std::string::npos) << r.out;

  const fs::path bad = write("bad.script", "launch\njump 3 4\n");
  r = run("--headless --script=- <" + bad.string());
  EXPECT_EQ(r.exitCode, 2);
  // Errors in a piped script name `<stdin>` where the file's path would stand, and count lines in
  // the same way.
  EXPECT_EQ(r.err, "brimwash: <stdin>:2: unknown command `jump`\n");
}

TEST_F(BrimwashCli, HelpPrintsTheUsage) {
  Result r = run("--help");
  EXPECT_EQ(r.exitCode, 0);
  // rfind with position 0 can match only at the very start, so this checks that the usage opens
  // the output.
  EXPECT_EQ(r.out.rfind("usage: brimwash [--screen WxH]", 0), 0u) << r.out;
}

TEST_F(BrimwashCli, VersionPrintsTheProjectsVersion) {
  Result r = run("--version");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string("brimwash ") + BW_VERSION + "\n");
}

// The sample's screen: sky blue, with the orange play button in the middle.
TEST_F(BrimwashCli, ShotsShowTheFrameOnScreen) {
  const fs::path shot = dir_ / "button.png";
  const fs::path script = write("shot.script", "launch\nwait 0.5\nshot " + shot.string() + "\n");
  Result r = run("--headless --script " + script.string() + " --shots " +
                 (dir_ / "shots").string() + " --trace " + (dir_ / "t.jsonl").string());
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // The first picture is the one the script asks for by path, the second the one --shots takes by
  // itself when the screen appears. Both must show the same frame.
  for (const fs::path& file : {shot, dir_ / "shots" / "01-SampleScreen.png"}) {
    bw::Image image;
    ASSERT_TRUE(bw::decodePng(file.string(), image)) << file;
    EXPECT_EQ(image.width, 1300);
    EXPECT_EQ(image.height, 768);
    auto pixel = [&](int x, int y) {
      // Pixels lie row by row, four bytes each: in a picture 1300 wide, (100, 100) starts at byte
      // (100 * 1300 + 100) * 4 = 520400.
      const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
      return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(100, 100), (std::vector<int>{120, 190, 235})) << file;
    EXPECT_EQ(pixel(535, 320), (std::vector<int>{250, 160, 40})) << file;  // beside its picture
  }
  // The script's own shot went to the path it named, so the --shots folder holds just the one
  // picture of the one screen.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "shots"), fs::directory_iterator()), 1);
}

TEST_F(BrimwashCli, AShotThatCannotBeWrittenStopsTheScript) {
  const fs::path script = write(
      "bad.script", "launch\nshot " + (dir_ / "no/such/a.png").string() + "\nnote after\n");
  Result r = run("--headless --script " + script.string());
  // Exit code 1, not 2: the script was readable and failed while playing. The trace goes to stdout
  // here, so the missing "after" shows that the following line never ran.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(":2: cannot write the shot "), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("after"), std::string::npos);
}

// The game plays itself: one line per screen, each with its screenshot, and a contact sheet.
TEST_F(BrimwashCli, TheDemoPlaysACarAndABike) {
  struct Case {
    std::string vehicle;
    size_t pageTurns;  // taps on the vehicle selection's next arrow, at (1220, 315)
  };
  // The selection opens on the first vehicle, so reaching number n takes n - 1 taps: 2 for car 3
  // and 10 for bike 11.
  for (const Case& c : {Case{"--car 3", 2}, Case{"--bike 11", 10}}) {
    const std::string& vehicle = c.vehicle;
    // Four characters from the third on give "car " with its trailing space, or "bike". The
    // folder's name therefore has spaces, and the command below must quote it.
    const fs::path shots = dir_ / ("demo " + vehicle.substr(2, 4));
    Result r = run("--demo " + vehicle + " --shots '" + shots.string() + "'", BRIMWASH);
    ASSERT_EQ(r.exitCode, 0) << vehicle << "\n" << r.out << r.err;

    // The groups are the screen's number, its name and its screenshot's file name. Lines of any
    // other shape are skipped.
    const std::regex screenLine(R"(demo: screen (\d+): ([A-Za-z0-9_ ]+) \(([^)]+)\))");
    std::vector<std::string> screens;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_match(line, m, screenLine)) continue;
      // `screens` does not hold this one yet, so its size plus one is the number due: counting
      // starts at 1 and has no gaps.
      EXPECT_EQ(std::stoi(m[1]), int(screens.size()) + 1) << line;
      EXPECT_TRUE(fs::exists(shots / m[3].str())) << line;
      screens.push_back(m[2]);
    }
    // An ASSERT, since the four lookups below would otherwise read past the end of a shorter list.
    ASSERT_GE(screens.size(), 4u) << r.out;
    EXPECT_EQ(screens[0], "MainScreen");
    EXPECT_EQ(screens[1], "MainLevelScreen");
    EXPECT_EQ(screens[2], "LevelScreen");
    EXPECT_EQ(screens[3], "JIgSaw");
    EXPECT_TRUE(fs::exists(shots / "contact-sheet.png")) << r.out;
    EXPECT_NE(r.out.find("\ndemo: done: the chain came back to the vehicle selection\n"),
              std::string::npos)
        << r.out;

    const std::string trace = readAll(shots / "demo-trace.jsonl");
    size_t turns = 0;
    // Counts the taps by their position as written in the trace. Searching on from `at + 1` keeps
    // the same tap from being found twice.
    for (size_t at = trace.find("Vec2(1220,315)"); at != std::string::npos;
         at = trace.find("Vec2(1220,315)", at + 1))
      ++turns;
    EXPECT_EQ(turns, c.pageTurns) << vehicle;
  }
}

// Without screenshots the demo plays the same chain and writes its trace, but no picture.
TEST_F(BrimwashCli, TheDemoWithoutShotsPlaysTheChainAndWritesNoPicture) {
  const fs::path shots = dir_ / "demo without shots";
  Result r = run("--demo --no-shots --shots '" + shots.string() + "'", BRIMWASH);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The line ends right after the screen's name, where a run with screenshots adds the file name
  // in brackets.
  EXPECT_NE(r.out.find("demo: screen 4: JIgSaw\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndemo: done: the chain came back to the vehicle selection\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(fs::exists(shots / "demo-trace.jsonl"));
  for (const auto& entry : fs::directory_iterator(shots))
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
}

// A demo that cannot reach the end of the chain (here: no pictures, so the play button has no
// size to tap) fails, and says at which screen it stopped.
TEST_F(BrimwashCli, TheDemoThatStopsEarlyFailsAndSaysWhere) {
  // The folder exists but is empty, so the option itself is valid and the failure comes from
  // playing, with exit code 1.
  const fs::path empty = dir_ / "no-assets";
  fs::create_directories(empty);
  Result r = run(
      "--demo --assets '" + empty.string() + "' --shots '" + (dir_ / "shots").string() + "'",
      BRIMWASH);
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("\ndemo: stopped at MainScreen: "), std::string::npos) << r.out;
}

// `cmake --install` puts the program, its assets and a launcher naming the installed program,
// with the window's icon, under the prefix given at install time.
TEST_F(BrimwashCli, InstallingPutsALauncherInTheDesktopsMenu) {
  const fs::path prefix = dir_ / "prefix";
  // Here run() starts cmake itself on the finished build tree. The prefix lies in the test's
  // folder, so nothing is installed on the machine and TearDown removes it all.
  Result r = run("--install " + std::string(BW_BINARY_DIR) + " --prefix " + prefix.string(),
                 "cmake");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(fs::exists(prefix / "games/brimwash"));
  EXPECT_TRUE(fs::exists(prefix / "share/brimwash/assets/MainScreen_Backgrouns.png"));
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/256x256/apps/brimwash.png"));
  const std::string launcher = readAll(prefix / "share/applications/brimwash.desktop");
  // The newlines at both ends tie the match to a whole line, so neither a longer path nor a key
  // that merely ends in `Exec` can pass.
  EXPECT_NE(launcher.find("\nExec=" + (prefix / "games/brimwash").string() + "\n"),
            std::string::npos)
      << launcher;
  EXPECT_NE(launcher.find("\nIcon=brimwash\n"), std::string::npos) << launcher;
}

}  // namespace
