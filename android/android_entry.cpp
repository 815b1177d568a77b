// The game as an Android host runs it: the application, with the host activity and the ad SDK
// reached through JNI (bridge/jni_host.cpp connects them when the library loads).
#include <memory>

#include "app/brimwash_app.h"
#include "app/globals.h"
#include "app/version.h"
#include "engine/core/log.h"
#include "engine/platform/android_jni.h"

namespace bw {

std::unique_ptr<Application> makeAndroidApplication() {
  // The first line of the game's log on the phone, so a report says which build it came from.
  logf("Brimwash %s", brimwash::kVersion);
  brimwash::resetGlobals();
  return std::make_unique<brimwash::BrimwashApp>();
}

}  // namespace bw
