#pragma once
// The desktop stand-in for the Java host, in the window game and in headless scripts. Every
// request becomes one log line ("host: <class>.<method> <sig> <args as JSON>") and one `host`
// trace event (fields `class`, `method`, `sig`, `args`). Share, rate and link requests are only
// logged: nothing is opened and no command is ever run with their text. Queries answer "NO"
// (icon and overlay ads) and "0" (banner height).
//
// A rewarded video is "shown" for two seconds: at once the host pauses the game clock
// (bw::hostAdActivityPause), then, when the delay has passed, it grants the reward and resumes
// the clock. "RewardVideoAD" grants bw::hostUserEarnedReward; AdActivity's "ShowRewardAd" grants
// bw::hostRewardPurchased(key), the stored flag it was asked for. Each of these callbacks is
// logged as "host callback: <name>" just before it runs.
//
// Who waits the two seconds is the RewardDelay's choice, so a run can be deterministic:
// - no RewardDelay (the default, for the window game): a thread of the channel sleeps
//   for the delay and then delivers, like a real host thread would. Undelivered rewards are
//   dropped and their threads joined when the channel goes.
// - ScriptedRewardDelay (headless scripts, tests): keeps the pending deliveries and runs each one
//   from a helper thread, joined before advance() returns, once the script's own clock has
//   passed its due time. The result then depends only on script time.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/host_channel.h"

namespace bw {

// Arranges for `deliver` to run once, `seconds` after the call, on some thread other than the
// caller's. Called on the main thread for each rewarded-video request.
using RewardDelay = std::function<void(double seconds, std::function<void()> deliver)>;

class RealTimeRewards;

class DesktopHostChannel : public HostChannel {
 public:
  // With an empty delay, rewards wait on real-time threads owned by this channel.
  explicit DesktopHostChannel(RewardDelay delay = {});
  ~DesktopHostChannel() override;

  void callVoid(const HostMethod& method, const HostArgs& args) override;
  std::optional<std::string> callString(const HostMethod& method, const HostArgs& args) override;

  // How long a rewarded video is "shown".
  static constexpr double kRewardSeconds = 2.0;

 private:
  // Pauses the clock now; after the delay runs `grant` (logged as `grantName`) and resumes.
  void showRewardVideo(std::string grantName, std::function<void()> grant);

  std::unique_ptr<RealTimeRewards> realTime_;
  RewardDelay delay_;
};

// Reward deliveries that wait for script time. Hand delay() to the channel, call advance()
// with the script clock.
class ScriptedRewardDelay {
 public:
  // The RewardDelay to give DesktopHostChannel; it must not outlive this object.
  RewardDelay delay();
  // Moves the clock to `now` seconds and delivers everything due by then, each on a helper
  // thread that is joined before returning (in the order they were requested).
  void advance(double now);
  // Deliveries still waiting.
  size_t pending() const;

 private:
  struct Pending {
    double due;
    std::function<void()> deliver;
  };
  mutable std::mutex mutex_;
  double now_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace bw
