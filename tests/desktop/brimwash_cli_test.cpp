// The brimwash executable run as a program: the sample script end to end, the trace on stdout or
// in a file, and the exit codes and messages for bad scripts and bad arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string out, err;
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class BrimwashCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("brimwash-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

  // Runs brimwash with `args` (paths in this test's own folder need no quoting).
  Result run(const std::string& args) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string command = std::string(BW_BINARY_DIR) + "/desktop/brimwash " + args + " >" +
                                out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    Result r;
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
  Result r = run("--headless --script=" + script.string() + " --screen 1920x1080 --seed 9");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(R"({"t":0.5,"ev":"note","text":"here"})"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST_F(BrimwashCli, UnreadableScriptLineExitsWithTwoAndItsLineNumber) {
  const fs::path script = write("bad.script", "# a comment\nlaunch\n\njump 3 4\nwait 1\n");
  const fs::path trace = dir_ / "trace.jsonl";
  Result r = run("--headless --script " + script.string() + " --trace " + trace.string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "brimwash: " + script.string() + ":4: unknown command `jump`\n");
  EXPECT_EQ(readAll(trace), "");
}

TEST_F(BrimwashCli, BadArgumentsExitWithTwoAndTheUsage) {
  const fs::path script = write("ok.script", "launch\n");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--script " + script.string(), "brimwash: this build only runs headless: add --headless\n"},
      {"--headless --script " + script.string() + " --screen 12", "--screen takes WxH"},
      {"--headless --script " + script.string() + " --colour red", "unknown option `--colour`"},
      {"--headless --script " + (dir_ / "missing.script").string(),
       "brimwash: cannot read the script " + (dir_ / "missing.script").string() + "\n"},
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
  EXPECT_EQ(readAll(script), "launch\n");
}

TEST_F(BrimwashCli, HelpPrintsTheUsage) {
  Result r = run("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("usage: brimwash --headless --script FILE", 0), 0u) << r.out;
}

}  // namespace
