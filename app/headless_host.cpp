#include "app/headless_host.h"

#include "engine/core/director.h"
#include "engine/core/trace.h"

namespace brimwash {
namespace {
HeadlessHost* current = nullptr;  // the host of the running app (one app per process)
}  // namespace

HeadlessHost::HeadlessHost() {
  bw::setHostChannel(std::make_shared<bw::DesktopHostChannel>(rewards_.delay()));
  current = this;
  // The last step of every engine frame, clock paused or not (the host pauses it while its
  // video plays).
  bw::Director::shared().setDrawCallback([this] { step(); });
}

HeadlessHost::~HeadlessHost() {
  if (current == this) current = nullptr;
  bw::Director::shared().setDrawCallback({});
  bw::setHostChannel(nullptr);
}

// The trace time is the script's time once the platform's frame hook has run.
void HeadlessHost::step() { rewards_.advance(bw::traceTime()); }

void stepHeadlessHost() {
  if (current) current->step();
}

}  // namespace brimwash
