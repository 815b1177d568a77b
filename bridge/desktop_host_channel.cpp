/*
 * Answers host calls on the desktop: each one is logged and traced first, and only the two reward
 * requests go further. Those pause the game clock at once and hand delay_ a closure that later
 * grants the reward and then resumes the clock. Both ways of waiting guard their state with a
 * mutex and release it before the closure runs.
 */
#include "bridge/desktop_host_channel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "bridge/host_callbacks.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace bw {

// Real-time waits: one thread per reward, dropped and joined when the channel goes.
class RealTimeRewards {
 public:
  ~RealTimeRewards() {
    {
      // The flag changes under the mutex, so a waiter between its check and its sleep cannot miss
      // the notify.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    // A thread already past its wait finishes its delivery first, so this join can block on a
    // callback.
    for (std::thread& t : threads_) t.join();
  }

  void start(double seconds, std::function<void()> deliver) {
    // Finished threads stay in the list until destruction. The list has no lock, so start() and
    // the destructor belong on one thread.
    threads_.emplace_back([this, seconds, deliver = std::move(deliver)] {
      std::unique_lock lock(mutex_);
      const auto wait = std::chrono::duration<double>(seconds);
      if (wake_.wait_for(lock, wait, [this] { return stopping_; })) return;
      lock.unlock();
      deliver();
    });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

namespace {

void traceCall(const HostMethod& method, const HostArgs& args) {
  traceEvent("host", [&](JsonWriter& w) {
    w.field("class", method.className).field("method", method.name).field("sig", method.signature);
    w.key("args").raw(describeArgs(args));
  });
}

void report(const HostMethod& method, const HostArgs& args) {
  log("host: " + describeHostCall(method, args));
  traceCall(method, args);
}

// Script time is a sum of frame steps; the slack keeps 120 frames of 1/60 s at 2 s.
constexpr double kTimeSlack = 1e-6;

bool is(const HostMethod& m, std::string_view className, std::string_view name) {
  return m.className == className && m.name == name;
}

}  // namespace

DesktopHostChannel::DesktopHostChannel(RewardDelay delay) : delay_(std::move(delay)) {
  if (!delay_) {
    realTime_ = std::make_unique<RealTimeRewards>();
    delay_ = [rewards = realTime_.get()](double seconds, std::function<void()> deliver) {
      rewards->start(seconds, std::move(deliver));
    };
  }
}

DesktopHostChannel::~DesktopHostChannel() = default;

void DesktopHostChannel::callVoid(const HostMethod& method, const HostArgs& args) {
  report(method, args);
  if (is(method, "com/sdk/adbloom/AdbloomStagekit", "RewardVideoAD")) {
    showRewardVideo("AdBloomOnUserEarnedReward", [] { hostUserEarnedReward(); });
  } else if (is(method, "org/stagekit/cpp/AdActivity", "ShowRewardAd") && args.size() == 1 &&
             std::holds_alternative<std::string>(args[0])) {
    const std::string& key = std::get<std::string>(args[0]);
    // The lambda copies the key, since args may be gone when the delay ends.
    showRewardVideo("RewardPurchased " + describeArgs({key}), [key] { hostRewardPurchased(key); });
  }
}

std::optional<std::string> DesktopHostChannel::callString(const HostMethod& method,
                                                          const HostArgs& args) {
  report(method, args);
  if (method.name == "bannerHeight") return "0";
  return "NO";
}

void DesktopHostChannel::showRewardVideo(std::string grantName, std::function<void()> grant) {
  log("host callback: Pause");
  hostAdActivityPause();
  // The grant comes before the resume, so the reward is handled before the clock is told to run.
  delay_(kRewardSeconds, [grantName = std::move(grantName), grant = std::move(grant)] {
    log("host callback: " + grantName);
    grant();
    log("host callback: Resume");
    hostAdActivityResume();
  });
}

RewardDelay ScriptedRewardDelay::delay() {
  return [this](double seconds, std::function<void()> deliver) {
    std::lock_guard lock(mutex_);
    // Due times count from the last advance(): after advance(1.5), a two-second request is due at
    // 3.5.
    pending_.push_back({now_ + seconds, std::move(deliver)});
  };
}

void ScriptedRewardDelay::advance(double now) {
  std::vector<Pending> due;
  {
    std::lock_guard lock(mutex_);
    now_ = now;
    // Due deliveries move to the front in request order. At now = 1.9999995 one due at 2.0 passes,
    // as the slack lifts the limit to 2.0000005.
    auto notYet = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) {
      return p.due <= now + kTimeSlack;
    });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(notYet));
    pending_.erase(pending_.begin(), notYet);
  }
  // Runs unlocked: a delivery that requests another video takes the mutex in delay() on its helper
  // thread while this thread waits to join it.
  for (Pending& p : due) callFromHostThread(p.deliver);
}

size_t ScriptedRewardDelay::pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace bw
