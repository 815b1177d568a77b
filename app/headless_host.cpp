#include "app/headless_host.h"

#include "engine/core/director.h"
#include "engine/core/trace.h"

namespace brimwash {

HeadlessHost::HeadlessHost() {
  bw::setHostChannel(std::make_shared<bw::DesktopHostChannel>(rewards_.delay()));
  // The last step of every engine frame, clock paused or not (the host pauses it while its
  // video plays). Headless runs draw nothing each frame (shots render when asked), so the step
  // is free. The trace time is the script's time by then.
  bw::Director::shared().setDrawCallback([this] { rewards_.advance(bw::traceTime()); });
}

HeadlessHost::~HeadlessHost() {
  bw::Director::shared().setDrawCallback({});
  bw::setHostChannel(nullptr);
}

}  // namespace brimwash
