#include "desktop/headless_host.h"

#include "engine/core/stage.h"
#include "engine/core/trace.h"

namespace brimwash {

HeadlessHost::HeadlessHost() {
  bw::setHostChannel(std::make_shared<bw::DesktopHostChannel>(rewards_.delay()));
  // After every engine frame, clock paused or not (the host pauses it while its video plays).
  observer_ = bw::Stage::instance().addFrameObserver([this] { step(); });
}

HeadlessHost::~HeadlessHost() {
  bw::Stage::instance().removeFrameObserver(observer_);
  bw::setHostChannel(nullptr);
}

// The trace time is the script's time once the platform's frame hook has run.
void HeadlessHost::step() { rewards_.advance(bw::traceTime()); }

}  // namespace brimwash
