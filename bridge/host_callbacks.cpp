/*
 * Turns host events into stored flags, listener calls and game clock changes, on the thread that
 * reports them.
 */
#include "bridge/host_callbacks.h"

#include <thread>

#include "bridge/adbloom.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace bw {

void hostRewardAdLoaded() {
  // Loaded once into a local, so the null check and the call use the same pointer.
  if (AdbloomRewardListener* listener = adbloomRewardListener.load()) listener->onRewardAdLoaded();
}

void hostRewardAdFailedToLoad() {
  if (AdbloomRewardListener* listener = adbloomRewardListener.load()) {
    listener->onRewardAdFailedToLoad();
  }
}

void hostUserEarnedReward() {
  SettingsStore& store = SettingsStore::shared();
  // Stored and flushed before the listener is told, so a listener that reads the flag finds it
  // set.
  store.setBool("WatchAdShowSuccessFully", true);
  store.flush();
  if (AdbloomRewardListener* listener = adbloomRewardListener.load()) {
    listener->onUserEarnedReward();
  }
}

void hostRewardPurchased(std::optional<std::string_view> key) {
  if (!key) {
    log("host: RewardPurchased without a key, ignored");
    return;
  }
  SettingsStore& store = SettingsStore::shared();
  if (store.setBool(*key, true)) store.flush();
}

void hostAdActivityPause() { Stage::instance().pauseGameClock(); }

void hostAdActivityResume() { Stage::instance().resumeGameClock(); }

void callFromHostThread(const std::function<void()>& callback) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  callback();
#else
  // The caller blocks here, so it must not hold a lock that the callback takes.
  std::thread(callback).join();
#endif
}

}  // namespace bw
