#pragma once
// Starting the one Java VM a test process may have, and the calling thread's environment in it.
#include <jni.h>

#include <vector>

namespace bw::testing {

// A VM with these options, or null when it cannot start.
inline JavaVM* startJavaVm(std::vector<JavaVMOption> options) {
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = jint(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* made = nullptr;
  void* env = nullptr;
  return JNI_CreateJavaVM(&made, &env, &args) == JNI_OK ? made : nullptr;
}

// The calling thread's environment (the thread must be attached).
inline JNIEnv* envOf(JavaVM* vm) {
  void* env = nullptr;
  vm->GetEnv(&env, JNI_VERSION_1_6);
  return static_cast<JNIEnv*>(env);
}

}  // namespace bw::testing
