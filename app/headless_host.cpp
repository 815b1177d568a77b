#include "app/headless_host.h"

#include "app/brimwash_app.h"
#include "app/globals.h"
#include "engine/core/stage.h"
#include "engine/core/trace.h"

namespace brimwash {
namespace {

// The game with the host for the length of the run. The host comes at the launch, before any
// screen can call it, on the engine the app runs on (an app may be made before its platform
// starts a fresh engine, as the window's is, to ask for its surface).
class HeadlessBrimwashApp : public BrimwashApp {
 public:
  bool applicationDidLaunch() override {
    host_ = std::make_unique<HeadlessHost>();
    return BrimwashApp::applicationDidLaunch();
  }

 private:
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace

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

std::unique_ptr<bw::Application> makeGameWithHeadlessHost() {
  resetGlobals();
  return std::make_unique<HeadlessBrimwashApp>();
}

}  // namespace brimwash
