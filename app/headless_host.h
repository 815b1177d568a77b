#pragma once
// The Java host of headless runs, the desktop window and the web page: the bridge's desktop host
// as the host channel, so every call the game makes is a log line and a `host` trace event, with
// its rewarded videos delivered after two seconds of script time (on a helper thread, joined
// within the frame, so a run stays deterministic). The deliveries follow every engine frame, as
// a frame observer.
#include <memory>

#include "bridge/desktop_host_channel.h"
#include "engine/platform/application.h"

namespace brimwash {

class HeadlessHost {
 public:
  // Installs the channel and observes the frames for its deliveries.
  HeadlessHost();
  // Removes both.
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Delivers the rewards due by the script time now.
  void step();
  // Rewards requested and not yet delivered.
  size_t pendingRewards() const { return rewards_.pending(); }

 private:
  bw::ScriptedRewardDelay rewards_;
  int observer_ = 0;
};

// A fresh game (the game's globals back at their start values) with this host as its Java side
// from its launch on: what the brimwash program and the web page run.
std::unique_ptr<bw::Application> makeGameWithHeadlessHost();

}  // namespace brimwash
