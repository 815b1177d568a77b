// Everything of the game that speaks JNI, and the only file that includes jni.h: the host
// channel over the Java VM, the native callbacks under the names the Java classes declare
// them with, and the library's JNI_OnLoad. An app links bw_bridge whole (or references
// JNI_OnLoad, which this file defines) so that the exported callbacks are kept.
#include "bridge/jni_host.h"

#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "bridge/host_callbacks.h"
#include "bridge/host_channel.h"
#include "bridge/utf16.h"
#include "engine/core/log.h"

namespace bw {
namespace {

// Detaches a thread that this channel attached, when the thread ends.
class ThreadAttachment {
 public:
  ~ThreadAttachment() {
    if (vm_) vm_->DetachCurrentThread();
  }
  void attached(JavaVM* vm) { vm_ = vm; }

 private:
  JavaVM* vm_ = nullptr;
};

thread_local ThreadAttachment threadAttachment;

// Local references made during one call, deleted when it ends.
class LocalRefs {
 public:
  explicit LocalRefs(JNIEnv* env) : env_(env) {}
  ~LocalRefs() {
    for (jobject ref : refs_) env_->DeleteLocalRef(ref);
  }
  template <typename T>
  T keep(T ref) {
    if (ref) refs_.push_back(ref);
    return ref;
  }

 private:
  JNIEnv* env_;
  std::vector<jobject> refs_;
};

// The JDK's jni.h and Android's declare AttachCurrentThread's first parameter differently.
jint attachThread(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
  return vm->AttachCurrentThread(env, nullptr);
#else
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// A new Java string holding `text` (UTF-8) exactly, characters outside the BMP included.
jstring newJavaString(JNIEnv* env, std::string_view text) {
  const std::u16string utf16 = utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                        static_cast<jsize>(utf16.size()));
}

// The Java string as UTF-8.
std::string fromJavaString(JNIEnv* env, jstring text) {
  std::u16string utf16(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()),
                       reinterpret_cast<jchar*>(utf16.data()));
  return utf16ToUtf8(utf16);
}

std::string methodKey(const HostMethod& m) {
  std::string key;
  key.append(m.className).append(".").append(m.name).append(" ").append(m.signature);
  return key;
}

// The host's classes. Looked up once, on the thread that loads the library: on Android a thread
// that native code attached itself sees only the system classes through FindClass, so the
// app's own classes must be found while the app's class loader is the one in charge.
constexpr const char* kHostClasses[] = {"com/sdk/adbloom/AdbloomStagekit",
                                        "org/stagekit/cpp/AppActivity",
                                        "org/stagekit/cpp/AdActivity"};

class JniHostChannel : public HostChannel {
 public:
  // `env` belongs to the loading thread; the host classes it finds are kept for every thread.
  JniHostChannel(JavaVM* vm, JNIEnv* env) : vm_(vm) {
    if (!env) return;
    for (const char* name : kHostClasses) {
      jclass local = env->FindClass(name);
      if (clearException(env) || !local) continue;  // logged when a call first needs it
      classes_[name] = static_cast<jclass>(env->NewGlobalRef(local));
      env->DeleteLocalRef(local);
    }
  }
  // The global references stay with the VM: the channel lives as long as the loaded library.

  void callVoid(const HostMethod& method, const HostArgs& args) override {
    withMethod(method, args,
               [](JNIEnv* env, LocalRefs&, jclass cls, jmethodID id, const jvalue* v) {
                 env->CallStaticVoidMethodA(cls, id, v);
               });
  }

  std::optional<std::string> callString(const HostMethod& method, const HostArgs& args) override {
    std::optional<std::string> answer;
    withMethod(
        method, args, [&](JNIEnv* env, LocalRefs& refs, jclass cls, jmethodID id, const jvalue* v) {
          auto text = static_cast<jstring>(refs.keep(env->CallStaticObjectMethodA(cls, id, v)));
          if (text && !env->ExceptionCheck()) answer = fromJavaString(env, text);
        });
    return answer;
  }

 private:
  // Finds the static method and runs `call(env, refs, class, method, arguments)` on it; every
  // local reference made is deleted afterwards and a Java exception it left is cleared.
  template <typename Call>
  void withMethod(const HostMethod& method, const HostArgs& args, Call&& call) {
    JNIEnv* env = attach();
    if (!env) return;
    LocalRefs refs(env);
    jclass cls = nullptr;
    jmethodID id = find(env, method, cls);
    if (!id) return;
    std::vector<jvalue> values = toJava(env, refs, args);
    call(env, refs, cls, id, values.data());
    if (clearException(env)) logThrown(method);
  }

  // The calling thread's JNI environment, attaching the thread to the VM if it is not yet.
  JNIEnv* attach() {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (attachThread(vm_, &env) != JNI_OK) {
      logOnce("jni attach", "host: could not attach this thread to the Java VM");
      return nullptr;
    }
    threadAttachment.attached(vm_);
    return env;
  }

  // The static method, or null (logged once per method) if its class or itself is missing.
  // Classes and method ids found once are kept, so later calls from any thread skip the lookup.
  jmethodID find(JNIEnv* env, const HostMethod& method, jclass& cls) {
    std::lock_guard<std::mutex> lock(mutex_);
    cls = findClass(env, std::string(method.className));
    if (!cls) return nullptr;
    const std::string key = methodKey(method);
    if (auto known = methods_.find(key); known != methods_.end()) return known->second;
    const std::string name(method.name);
    const std::string signature(method.signature);
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (clearException(env) || !id) {
      logOnce("jni method " + key, "host: no Java method " + key);
      return nullptr;
    }
    methods_[key] = id;
    return id;
  }

  // A class of the cache, else one FindClass finds from this thread (kept as well), else null.
  jclass findClass(JNIEnv* env, const std::string& className) {
    if (auto known = classes_.find(className); known != classes_.end()) return known->second;
    jclass local = env->FindClass(className.c_str());
    if (clearException(env) || !local) {
      logOnce("jni class " + className, "host: no Java class " + className);
      return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes_[className] = global;
    return global;
  }

  static void logThrown(const HostMethod& method) {
    log("host: Java exception in " + methodKey(method) + ", cleared");
  }

  static std::vector<jvalue> toJava(JNIEnv* env, LocalRefs& refs, const HostArgs& args) {
    std::vector<jvalue> values(args.size() + 1);  // never empty, so data() is never null
    for (size_t i = 0; i < args.size(); ++i) {
      if (const int* n = std::get_if<int>(&args[i])) {
        values[i].i = *n;
      } else {
        values[i].l = refs.keep(newJavaString(env, std::get<std::string>(args[i])));
        clearException(env);
      }
    }
    return values;
  }

  JavaVM* vm_;
  std::mutex mutex_;
  std::map<std::string, jclass> classes_;     // global references
  std::map<std::string, jmethodID> methods_;  // by methodKey
};

// The calling thread's environment if it is attached, else null.
JNIEnv* currentEnv(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return env;
}

}  // namespace

bool connectJavaHost(void* javaVm) {
  if (!javaVm) return false;
  // A library loaded again gets JNI_OnLoad again; the channel in use stays.
  static void* connected = nullptr;
  if (javaVm == connected && hostChannel()) return true;
  connected = javaVm;
  JavaVM* vm = static_cast<JavaVM*>(javaVm);
  setHostChannel(std::make_shared<JniHostChannel>(vm, currentEnv(vm)));
  return true;
}

}  // namespace bw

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
  if (!key) {
    bw::hostRewardPurchased(std::nullopt);
    return;
  }
  bw::hostRewardPurchased(bw::fromJavaString(env, key));
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AdActivity_Pause(JNIEnv*, jobject) {
  bw::hostAdActivityPause();
}

JNIEXPORT void JNICALL Java_org_stagekit_cpp_AdActivity_Resume(JNIEnv*, jobject) {
  bw::hostAdActivityResume();
}

}  // extern "C"
