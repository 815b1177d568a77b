// What an Android host's GL surface gives the game's thread, for the host test in a desktop
// Java VM: an offscreen GLES 2 context made current on the calling thread, and a look at what
// was drawn into it.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/egl_offscreen.h"

namespace {

std::unique_ptr<bw::EglOffscreen>& context() {
  static std::unique_ptr<bw::EglOffscreen> c;
  return c;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_brimwash_testing_GlContext_create(JNIEnv*, jclass, jint width,
                                                                  jint height) {
  context() = bw::EglOffscreen::create(width, height);
  if (!context()) return JNI_FALSE;
  context()->makeCurrent();
  return JNI_TRUE;
}

// How many of the framebuffer's pixels are neither black nor fully transparent.
JNIEXPORT jint JNICALL Java_brimwash_testing_GlContext_litPixels(JNIEnv*, jclass) {
  if (!context()) return 0;
  const std::vector<uint8_t> rgba = context()->readPixels();
  jint lit = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (rgba[i] > 16 || rgba[i + 1] > 16 || rgba[i + 2] > 16) ++lit;
  return lit;
}

JNIEXPORT void JNICALL Java_brimwash_testing_GlContext_destroy(JNIEnv*, jclass) {
  context().reset();
}

}  // extern "C"
