// The native functions the Java side calls, under the names its classes declare them with, and
// the library's JNI_OnLoad. Each is a thin wrapper of bridge/host_callbacks.h. An app links
// bw_bridge whole (or references JNI_OnLoad, which lives in this file) so they are all kept.
#include <jni.h>

#include "bridge/host_callbacks.h"
#include "bridge/jni_host.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  bw::connectJavaHost(vm);
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_sdk_adbloom_AdBloomRewardedAdmob_AdBloomOnRewardADLoaded(JNIEnv*,
                                                                                         jobject) {
  bw::hostRewardAdLoaded();
}

JNIEXPORT void JNICALL
Java_com_sdk_adbloom_AdBloomRewardedAdmob_AdBloomOnRewardAdFailedToLoad(JNIEnv*, jobject) {
  bw::hostRewardAdFailedToLoad();
}

JNIEXPORT void JNICALL
Java_com_sdk_adbloom_AdBloomRewardedAdmob_AdBloomOnUserEarnedReward(JNIEnv*, jobject) {
  bw::hostUserEarnedReward();
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AppActivity_RewardPurchased(JNIEnv* env, jobject,
                                                                         jstring key) {
  const char* utf8 = key ? env->GetStringUTFChars(key, nullptr) : nullptr;
  bw::hostRewardPurchased(utf8);
  if (utf8) env->ReleaseStringUTFChars(key, utf8);
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AdActivity_Pause(JNIEnv*, jobject) {
  bw::hostAdActivityPause();
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AdActivity_Resume(JNIEnv*, jobject) {
  bw::hostAdActivityResume();
}

}  // extern "C"
