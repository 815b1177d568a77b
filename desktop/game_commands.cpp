/*
 * Adds two commands to the script table, one that stores a flag and one that plays the part of the
 * host. Each handler returns an empty string on success and otherwise the message saying why the
 * command failed. The host command looks its callback up in a fixed table, whose entry also
 * decides whether a key is required and which thread makes the call.
 */
#include "desktop/game_commands.h"

#include <functional>
#include <map>
#include <string>

#include "bridge/host_callbacks.h"
#include "bridge/host_channel.h"
#include "engine/core/log.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/storage/settings_store.h"

namespace brimwash {
namespace {

using bw::AppPhase;

// The Java host calls its callbacks on threads of its own; a script does the same and waits
// for the thread, so the next command sees what the callback did.
void onHostThread(const std::function<void()>& callback) { bw::callFromHostThread(callback); }

std::string runStore(bw::ScriptContext&, const bw::ScriptCommand& c) {
  const std::string& key = c.text(0);
  const std::string& value = c.text(1);
  // Only these two exact words pass, so the comparison with "true" below can take everything else
  // as false.
  if (value != "true" && value != "false")
    return "`store` takes true or false, not " + bw::echoedWord(value);
  bw::SettingsStore& store = bw::SettingsStore::shared();
  if (!store.setBool(key, value == "true"))
    return "the store refused the key " + bw::echoedWord(key);
  store.flush();
  return {};
}

// One row of the `host` command's table; call receives an empty key when needsKey is false.
struct HostCallback {
  const char* logName;  // as the desktop host logs its own callbacks
  bool needsKey;
  bool onOwnThread;
  std::function<void(const std::string& key)> call;
};

// Built on the first call and constant afterwards, so references into it stay valid for the rest
// of the run.
const std::map<std::string, HostCallback, std::less<>>& hostCallbacks() {
  static const std::map<std::string, HostCallback, std::less<>> kCallbacks = {
      {"reward-earned",
       {"AdBloomOnUserEarnedReward", false, true,
        [](const std::string&) { bw::hostUserEarnedReward(); }}},
      {"reward-loaded",
       {"AdBloomOnRewardADLoaded", false, true,
        [](const std::string&) { bw::hostRewardAdLoaded(); }}},
      {"reward-failed",
       {"AdBloomOnRewardAdFailedToLoad", false, true,
        [](const std::string&) { bw::hostRewardAdFailedToLoad(); }}},
      {"reward-purchased",
       {"RewardPurchased", true, true,
        [](const std::string& key) { bw::hostRewardPurchased(key.c_str()); }}},
      {"pause", {"Pause", false, false, [](const std::string&) { bw::hostAdActivityPause(); }}},
      {"resume", {"Resume", false, false, [](const std::string&) { bw::hostAdActivityResume(); }}},
  };
  return kCallbacks;
}

std::string runHost(bw::ScriptContext&, const bw::ScriptCommand& c) {
  const std::string& what = c.text(0);
  auto it = hostCallbacks().find(what);
  if (it == hostCallbacks().end())
    return "`host` knows reward-earned, reward-loaded, reward-failed, reward-purchased KEY, "
           "pause and resume, not " +
           what;
  const HostCallback& callback = it->second;
  // One comparison catches both mistakes: a key missing where it is needed, and a key given where
  // none is taken. `host reward-purchased` fails the first way, `host pause KEY` the second.
  if (callback.needsKey != c.has(1))
    return callback.needsKey ? "`host " + what + "` needs a KEY"
                             : "`host " + what + "` takes no KEY";
  const std::string key = c.has(1) ? c.text(1) : std::string();
  // Logged before the call, so this line comes ahead of anything the callback itself logs.
  bw::log(std::string("host callback: ") + callback.logName +
          (callback.needsKey ? " " + bw::describeArgs({key}) : ""));
  // Captures locals by reference, which holds on the other thread too only because onHostThread
  // waits for it to finish before returning.
  auto run = [&] { callback.call(key); };
  if (callback.onOwnThread)
    onHostThread(run);
  else
    run();
  return {};
}

}  // namespace

void addGameScriptCommands(bw::CommandTable& table) {
  table.add({"store",
             {{"KEY", bw::ArgType::Word}, {"VALUE", bw::ArgType::Word}},
             {AppPhase::NotLaunched},
             {},
             runStore});
  // KEY is marked optional here because only one callback takes it; runHost checks its presence
  // against the chosen callback.
  table.add({"host",
             {{"CALLBACK", bw::ArgType::Word}, {"KEY", bw::ArgType::Word, true}},
             {AppPhase::Running, AppPhase::Background},
             {},
             runHost});
}

}  // namespace brimwash
