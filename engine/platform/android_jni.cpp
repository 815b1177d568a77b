// The host activity's native methods: what the Android host calls to run the game. They are
// declared once here, with their Java signatures, as org.stagekit.cpp.AppActivity declares them:
//
//   static native void nativeSetFolders(String assetsDir, String writableDir);
//                                               // (Ljava/lang/String;Ljava/lang/String;)V
//   static native void nativeSetAssetManager(AssetManager assets);  // on a device only:
//                                               // (Landroid/content/res/AssetManager;)V
//   static native void nativeSetTraceFile(String path);        // (Ljava/lang/String;)V
//   static native void nativeSurfaceCreated(int width, int height);  // (II)V
//   static native void nativeSurfaceChanged(int width, int height);  // (II)V
//   static native void nativeDrawFrame();                      // ()V
//   static native void nativeTouch(int action, int pointerId, float x, float y);  // (IIFF)V
//   static native void nativeBackKey();                        // ()V
//   static native void nativePause();                          // ()V
//   static native void nativeResume();                         // ()V
//   static native void nativeDestroy();                        // ()V
//
// All but nativeSetFolders, nativeSetAssetManager and nativeSetTraceFile are called on the GL
// thread, the thread whose
// context draws; nativeSetFolders comes first, before the surface exists. `action` takes
// MotionEvent's numbers for one pointer (down 0 or 5, up 1 or 6, move 2, cancel 3); x and y are
// view pixels from the top-left corner. The bridge's own callbacks (RewardPurchased, the ad
// SDK's and the ad activity's) live in bridge/jni_host.cpp, with JNI_OnLoad.
#include <jni.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/android_jni.h"
#include "engine/platform/android_platform.h"

#ifdef __ANDROID__
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <android/log.h>

#include "engine/core/files.h"
#endif

namespace bw {
namespace {

using Clock = std::chrono::steady_clock;

struct AndroidGame {
  std::unique_ptr<AndroidPlatform> platform;
  std::optional<Clock::time_point> lastFrame;
  std::ofstream trace;
};

// The one game of the process, made by the first call and ended by nativeDestroy, never by the
// exit: a host may end the process with the game running (System.exit, any end of the VM), and
// the exit destroys the library's statics in an order of its own, so a game torn down then would
// touch singletons already gone. The host's pause has flushed the settings by then.
AndroidGame& game() {
  static AndroidGame& g = *new AndroidGame;
  if (!g.platform) g.platform = std::make_unique<AndroidPlatform>(makeAndroidApplication);
  return g;
}

std::string fromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return {};
  std::string out(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

void sendLogToPlatform() {
#ifdef __ANDROID__
  setLogSink([](std::string_view line) {
    __android_log_print(ANDROID_LOG_INFO, "brimwash", "%.*s", int(line.size()), line.data());
  });
#endif
}

#ifdef __ANDROID__
// The app's packaged assets, read through the platform's asset manager.
class PackagedAssets : public AssetSource {
 public:
  explicit PackagedAssets(AAssetManager* manager) : manager_(manager) {}
  bool exists(const std::string& name) const override {
    AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_UNKNOWN);
    if (asset) AAsset_close(asset);
    return asset != nullptr;
  }
  bool read(const std::string& name, std::vector<uint8_t>& out) const override {
    out.clear();
    AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_BUFFER);
    if (!asset) return false;
    out.resize(size_t(AAsset_getLength64(asset)));
    const bool ok = AAsset_read(asset, out.data(), out.size()) == int(out.size());
    AAsset_close(asset);
    if (!ok) out.clear();
    return ok;
  }
  std::string where() const override { return "the app's packaged assets"; }

 private:
  AAssetManager* manager_;
};
#endif

std::optional<TouchPhase> phaseOf(jint action) {
  switch (action) {
    case 0:
    case 5: return TouchPhase::Began;
    case 1:
    case 6: return TouchPhase::Ended;
    case 2: return TouchPhase::Moved;
    case 3: return TouchPhase::Cancelled;
    default: return std::nullopt;
  }
}

}  // namespace
}  // namespace bw

extern "C" {

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeSetFolders(JNIEnv* env, jclass,
                                                                          jstring assetsDir,
                                                                          jstring writableDir) {
  bw::sendLogToPlatform();
  bw::game().platform->setFolders(bw::fromJava(env, assetsDir), bw::fromJava(env, writableDir));
}

#ifdef __ANDROID__
// The asset manager object must stay alive as long as the app: the activity's own one does.
JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeSetAssetManager(JNIEnv* env, jclass,
                                                                               jobject assets) {
  if (AAssetManager* manager = AAssetManager_fromJava(env, assets))
    bw::setAssetSource(std::make_shared<bw::PackagedAssets>(manager));
}
#endif

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeSetTraceFile(JNIEnv* env, jclass,
                                                                            jstring path) {
  bw::AndroidGame& g = bw::game();
  bw::setTraceSink({});
  if (g.trace.is_open()) g.trace.close();
  const std::string file = bw::fromJava(env, path);
  if (file.empty()) return;
  g.trace.open(file, std::ios::binary | std::ios::trunc);
  if (!g.trace) {
    bw::log("android: cannot write the trace " + file);
    return;
  }
  // Written as it goes, so a crash or a kill keeps what happened up to it.
  bw::setTraceSink([&g](const std::string& line) { g.trace << line << '\n' << std::flush; });
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeSurfaceCreated(JNIEnv*, jclass,
                                                                              jint width,
                                                                              jint height) {
  bw::game().platform->surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                              jint width,
                                                                              jint height) {
  bw::game().platform->surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeDrawFrame(JNIEnv*, jclass) {
  bw::AndroidGame& g = bw::game();
  const bw::Clock::time_point now = bw::Clock::now();
  const double elapsed = g.lastFrame ? std::chrono::duration<double>(now - *g.lastFrame).count()
                                     : bw::kFrameSeconds;
  g.lastFrame = now;
  g.platform->frame(elapsed);
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeTouch(JNIEnv*, jclass, jint action,
                                                                     jint pointerId, jfloat x,
                                                                     jfloat y) {
  if (std::optional<bw::TouchPhase> phase = bw::phaseOf(action))
    bw::game().platform->touch(*phase, pointerId, x, y);
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeBackKey(JNIEnv*, jclass) {
  bw::game().platform->back();
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativePause(JNIEnv*, jclass) {
  bw::game().platform->enterBackground();
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeResume(JNIEnv*, jclass) {
  bw::AndroidGame& g = bw::game();
  g.lastFrame.reset();  // the time away is not game time
  g.platform->enterForeground();
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_nativeDestroy(JNIEnv*, jclass) {
  bw::AndroidGame& g = bw::game();
  g.platform.reset();
  g.lastFrame.reset();
  bw::setTraceSink({});
  if (g.trace.is_open()) g.trace.close();
}

}  // extern "C"
