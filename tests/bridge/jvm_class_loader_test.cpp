// The bridge where the host's classes belong to the app's own class loader, as on Android: the
// Java VM is started without them on its class path, and the host doubles come from a class
// loader of their own, which is also the one that loads the game's natives. A thread that native
// code attaches to the VM then finds none of the host's classes through FindClass; the bridge
// must reach them through what it found while the library loaded.
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/adbloom.h"
#include "bridge/demo_class.h"
#include "bridge/host_channel.h"
#include "bridge/jni_host.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/bridge/java_vm.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

// What the app's loader runs when its NativeGame loads the built-in library "bwbridgetest".
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_bwbridgetest(JavaVM* vm, void* reserved) {
  const jint version = JNI_OnLoad(vm, reserved);
  return version >= JNI_VERSION_1_8 ? version : JNI_VERSION_1_8;
}

namespace bw {
namespace {

// A VM whose class path holds nothing of ours.
JavaVM* javaVm() {
  static JavaVM* vm = testing::startJavaVm({{const_cast<char*>("-Djava.class.path="), nullptr},
                                            {const_cast<char*>("-Xcheck:jni"), nullptr},
                                            {const_cast<char*>("-Xmx64m"), nullptr}});
  return vm;
}

JNIEnv* javaEnv() { return testing::envOf(javaVm()); }

// The app's class loader: a URLClassLoader over the compiled doubles, made once.
jobject appLoader(JNIEnv* env) {
  static jobject loader = [env] {
    const std::string url = std::string("file:") + BW_JAVA_CLASSES + "/";
    jclass urlClass = env->FindClass("java/net/URL");
    jobject urlObject = env->NewObject(
        urlClass, env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V"),
        env->NewStringUTF(url.c_str()));
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    jobjectArray urls = env->NewObjectArray(1, urlClass, urlObject);
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    jobject made = env->NewObject(
        loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    return env->NewGlobalRef(made);
  }();
  return loader;
}

// A class of the app's loader ("a.b.C"), or null.
jclass appClass(JNIEnv* env, const char* dottedName) {
  jclass loaderClass = env->FindClass("java/net/URLClassLoader");
  jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass",
                                         "(Ljava/lang/String;)Ljava/lang/Class;");
  auto cls = static_cast<jclass>(
      env->CallObjectMethod(appLoader(env), loadClass, env->NewStringUTF(dottedName)));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return nullptr;
  }
  return cls;
}

// What the doubles recorded since the last take.
std::vector<std::string> takeJavaCalls(JNIEnv* env) {
  jclass calls = appClass(env, "brimwash.testing.HostCalls");
  auto taken = static_cast<jobjectArray>(env->CallStaticObjectMethod(
      calls, env->GetStaticMethodID(calls, "take", "()[Ljava/lang/String;")));
  std::vector<std::string> out;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    ADD_FAILURE() << "HostCalls.take threw";
    return out;
  }
  for (jsize i = 0; i < env->GetArrayLength(taken); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(taken, i));
    if (env->ExceptionCheck()) break;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    out.emplace_back(chars);
    env->ReleaseStringUTFChars(s, chars);
  }
  return out;
}

class JvmClassLoader : public testing::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    ASSERT_NE(javaVm(), nullptr) << "could not start a Java VM";
    JNIEnv* env = javaEnv();
    jclass game = appClass(env, "brimwash.testing.NativeGame");
    ASSERT_NE(game, nullptr) << "the doubles are not at " << BW_JAVA_CLASSES;
    env->CallStaticVoidMethod(game, env->GetStaticMethodID(game, "load", "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(hostChannel(), nullptr) << "JNI_OnLoad did not connect the host";
    takeJavaCalls(env);
  }
};

TEST_F(JvmClassLoader, ANativeThreadTheVmDidNotStartReachesTheHostClassesFoundAtLoad) {
  // A thread's own lookups see only the system classes...
  bool threadFoundClassItself = true;
  std::thread([&] {
    JNIEnv* env = nullptr;
    JavaVMAttachArgs attach{JNI_VERSION_1_6, const_cast<char*>("native"), nullptr};
    javaVm()->AttachCurrentThread(reinterpret_cast<void**>(&env), &attach);
    threadFoundClassItself = env->FindClass("com/sdk/adbloom/AdbloomStagekit") != nullptr;
    env->ExceptionClear();
    javaVm()->DetachCurrentThread();
  }).join();
  // ...yet every class of the host answers the game from such a thread, which the bridge
  // attaches itself.
  std::thread([] {
    Adbloom::showRectangleBanner(4);
    demoClass::openRateGame();
    demoClass::ShowFullScreenAd();
  }).join();
  EXPECT_FALSE(threadFoundClassItself) << "the scenario needs the classes out of FindClass's reach";
  EXPECT_EQ(
      takeJavaCalls(javaEnv()),
      (std::vector<std::string>{"AdbloomStagekit.showRectangleBanner(I)V 4",
                                "AppActivity.openRateGame()V", "AdActivity.ShowFullScreenAd()V"}));
  EXPECT_TRUE(logLines.take().empty());
}

}  // namespace
}  // namespace bw
