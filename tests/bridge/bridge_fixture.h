#pragma once
// A fresh game side of the bridge for each test: engine reset, an empty settings store in a
// temporary folder (also the writable directory), log lines captured, no host channel and no
// reward listener.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/adbloom.h"
#include "bridge/demo_class.h"
#include "bridge/host_channel.h"
#include "engine/core/stage.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/settings_store.h"
#include "tests/captured_lines.h"

namespace bw::testing {

// A host that records each call as describeHostCall writes it and answers queries from a table
// (a method without an answer is "missing": nothing comes back).
class RecordingChannel : public HostChannel {
 public:
  void callVoid(const HostMethod& method, const HostArgs& args) override {
    calls.push_back(describeHostCall(method, args));
  }
  std::optional<std::string> callString(const HostMethod& method, const HostArgs& args) override {
    calls.push_back(describeHostCall(method, args));
    auto it = answers.find(std::string(method.name));
    if (it == answers.end()) return std::nullopt;
    return it->second;
  }

  std::vector<std::string> calls;
  std::map<std::string, std::string> answers;
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage::instance().reset();
    dir_ = std::filesystem::temp_directory_path() /
           ("bw_bridge_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    setWritableDir(dir_.string() + "/");
    setLogSink([this](std::string_view line) { logLines.add(line); });
    SettingsStore::shared().open(settingsPath());
    setHostChannel(nullptr);
    Adbloom::removeAdBloomRewardListener();
    logLines.take();  // the store's "no file yet" line
  }

  void TearDown() override {
    setTraceSink({});
    setLogSink({});
    setHostChannel(nullptr);
    Adbloom::removeAdBloomRewardListener();
    SettingsStore::shared().reset();
    setWritableDir({});
    Stage::instance().reset();
    std::filesystem::remove_all(dir_);
  }

  std::string settingsPath() const { return (dir_ / SettingsStore::kFileName).string(); }
  std::string dir() const { return dir_.string() + "/"; }

  Lines logLines;

 private:
  std::filesystem::path dir_;
};

}  // namespace bw::testing
