// The bridge against a real Java VM: the Java host doubles in tests/java record what the game
// asks and call the game's native callbacks, which the VM finds by their exported names in this
// executable (built with its symbols exported; the doubles load it as the built-in library
// "bwbridgetest").
#include <jni.h>

#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <thread>

#include "bridge/host_callbacks.h"
#include "bridge/jni_host.h"
#include "bridge/utf16.h"
#include "tests/bridge/bridge_fixture.h"
#include "tests/bridge/java_vm.h"

// The JVM allocates for the life of the process and never frees; those are not our leaks.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this function by its name. Each line is a pattern, and a leak is ignored
  // when a frame of its allocation stack matches one; leaks with none of these Java libraries on
  // the stack are still reported.
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\n";
}

namespace {

// Kept outside the fixture because the library loads once per process, while a new fixture object
// is made for each test.
int onLoadCalls = 0;
bool channelAfterOnLoad = false;

}  // namespace

// What System.loadLibrary("bwbridgetest") runs: the game library's own JNI_OnLoad.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_bwbridgetest(JavaVM* vm, void* reserved) {
  ++onLoadCalls;
  const jint version = JNI_OnLoad(vm, reserved);
  // Noted straight after JNI_OnLoad, since the fixture's TearDown takes the channel away again.
  channelAfterOnLoad = bw::hostChannel() != nullptr;
  // A built-in library must ask for JNI 1.8 or later.
  return version >= JNI_VERSION_1_8 ? version : JNI_VERSION_1_8;
}

namespace bw {
namespace {

// What the VM prints (its -Xcheck:jni warnings among it), kept to fail the test that caused it.
testing::Lines& vmOutput() {
  // Built on first use, so it is ready even for what the VM prints while it starts.
  static testing::Lines lines;
  return lines;
}

// The VM calls this in place of vfprintf, so it keeps that function's contract: the arguments come
// as a va_list and the length is returned.
jint JNICALL captureVmOutput(FILE* stream, const char* format, va_list args) {
  // Text past 2047 characters is cut in both the kept copy and the echo, while n still gives the
  // full length.
  char text[2048];
  const int n = std::vsnprintf(text, sizeof text, format, args);
  vmOutput().add(text);
  // Echoes the finished text because vsnprintf has already used up args, which cannot be read a
  // second time.
  std::fputs(text, stream);
  return n;
}

// The one VM a process may have, made on first use. -Xcheck:jni makes it check every JNI call
// the bridge makes.
JavaVM* javaVm() {
  // The initializer runs once, even if threads race to it. A failed start is remembered as null
  // too: later tests do not try again, and SetUp fails them.
  static JavaVM* vm = [] {
    // JavaVMOption holds plain char pointers, so this string has to live until the VM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + BW_JAVA_CLASSES;
    // The second member of the "vfprintf" option carries the address of the function to call.
    // startJavaVm does not ignore unrecognized options, so a misspelled one makes the start fail.
    return testing::startJavaVm(
        {{classPath.data(), nullptr},
         {const_cast<char*>("-Xcheck:jni"), nullptr},
         {const_cast<char*>("-Xmx64m"), nullptr},
         {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)}});
  }();
  return vm;
}

// Needs an attached thread. The test thread is one, because creating the VM attaches the thread
// that does it.
JNIEnv* javaEnv() { return testing::envOf(javaVm()); }

// Fails the test on a pending Java exception (and clears it); true if there was none.
bool noJavaException(JNIEnv* env, const char* where) {
  // A pending exception has to be cleared before most other JNI calls may be made, so callers
  // check right after the call that could throw.
  if (!env->ExceptionCheck()) return true;
  env->ExceptionDescribe();  // prints and clears
  ADD_FAILURE() << "Java exception in " << where;
  return false;
}

// Calls a static void method of a double, failing the test on a Java exception.
void callJava(const char* cls, const char* name, const char* sig, ...) {
  JNIEnv* env = javaEnv();
  jclass c = env->FindClass(cls);
  // A failed ASSERT returns from this function, not from the test that called it, which runs on
  // with the failure recorded.
  ASSERT_NE(c, nullptr) << cls;
  jmethodID m = env->GetStaticMethodID(c, name, sig);
  ASSERT_NE(m, nullptr) << name;
  va_list args;
  va_start(args, sig);
  // The compiler cannot check these arguments: they must match sig in number and type.
  env->CallStaticVoidMethodV(c, m, args);
  va_end(args);
  noJavaException(env, name);
  // The test thread is native and does not return to Java, which would free local references, so
  // they pile up unless deleted by hand.
  env->DeleteLocalRef(c);
}

// Read through UTF-16, as JNI's own UTF calls would garble characters outside the BMP.
std::string fromJava(JNIEnv* env, jstring s) {
  // The length counts UTF-16 units, not characters: U+1F600 takes two.
  std::u16string utf16(static_cast<size_t>(env->GetStringLength(s)), u'\0');
  env->GetStringRegion(s, 0, static_cast<jsize>(utf16.size()),
                       reinterpret_cast<jchar*>(utf16.data()));
  return utf16ToUtf8(utf16);
}

// What the doubles recorded since the last take.
std::vector<std::string> takeJavaCalls() {
  JNIEnv* env = javaEnv();
  jclass c = env->FindClass("brimwash/testing/HostCalls");
  jmethodID take = env->GetStaticMethodID(c, "take", "()[Ljava/lang/String;");
  auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(c, take));
  env->DeleteLocalRef(c);
  std::vector<std::string> out;
  // After an exception the returned array must not be used, so the check comes before the loop.
  // DeleteLocalRef is one of the few calls allowed while an exception is pending.
  if (!noJavaException(env, "HostCalls.take")) return out;
  for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
    if (!noJavaException(env, "HostCalls.take's array")) break;
    out.push_back(fromJava(env, s));
    // Freed inside the loop, so a long list does not fill up the VM's local references.
    env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(calls);
  return out;
}

// Sets what one of the SDK double's queries answers (null: a null String).
void setSdkAnswer(const char* field, const char* text) {
  JNIEnv* env = javaEnv();
  jclass c = env->FindClass("com/sdk/adbloom/AdbloomStagekit");
  jfieldID f = env->GetStaticFieldID(c, field, "Ljava/lang/String;");
  // NewStringUTF reads modified UTF-8, which equals plain UTF-8 for the ASCII answers used here.
  jstring value = text ? env->NewStringUTF(text) : nullptr;
  // The field is static and outlives the test, which is why SetUp puts the three answers back to
  // an empty string.
  env->SetStaticObjectField(c, f, value);
  if (value) env->DeleteLocalRef(value);
  env->DeleteLocalRef(c);
}

// Counts the listener calls, which arrive on the host's threads.
class CountingListener : public AdbloomRewardListener {
 public:
  void onRewardAdLoaded() override { ++loaded; }
  void onRewardAdFailedToLoad() override { ++failed; }
  void onUserEarnedReward() override { ++earned; }
  // Atomic because callbacks can arrive on several Java threads at once, where a plain ++ could
  // lose counts.
  std::atomic<int> loaded{0}, failed{0}, earned{0};
};

class JvmBridge : public testing::BridgeTest {
 protected:
  void SetUp() override {
    // The base SetUp clears the host channel, so it has to come before the library load that
    // connects one.
    BridgeTest::SetUp();
    // The steps below need the VM. A fatal failure in SetUp also makes GoogleTest skip the test
    // body.
    ASSERT_NE(javaVm(), nullptr) << "could not start a Java VM";
    callJava("brimwash/testing/NativeGame", "load", "()V");
    // The library loads once per process; later tests in the same process reconnect by hand.
    if (!hostChannel()) connectJavaHost(javaVm());
    // The recorded calls live in the VM, not in the fixture, so those from before this test are
    // dropped.
    takeJavaCalls();
    for (const char* field : {"iconLoaded", "alertLoaded", "bannerHeightText"})
      setSdkAnswer(field, "");
    // Drops what the VM printed while starting and loading, so TearDown judges the output of the
    // test itself.
    vmOutput().take();
  }

  void TearDown() override {
    // A warning fails the test even when its own checks passed; this is how the findings of
    // -Xcheck:jni surface.
    for (const std::string& line : vmOutput().take()) {
      EXPECT_EQ(line.find("WARNING"), std::string::npos) << "the Java VM warned: " << line;
    }
    BridgeTest::TearDown();
  }
};

TEST_F(JvmBridge, LoadingTheLibraryConnectsTheHostThroughJniOnLoad) {
  // Stays 1 whichever tests ran before, as loading the library again in the same process does not
  // repeat JNI_OnLoad.
  EXPECT_EQ(onLoadCalls, 1);
  EXPECT_TRUE(channelAfterOnLoad);
  EXPECT_FALSE(connectJavaHost(nullptr));
}

TEST_F(JvmBridge, EveryCallArrivesWithItsMethodSignatureAndArguments) {
  Stage::instance().setViewSize(1920, 1080);
  // Gives 1080 / 768 = 1.40625 pixels a point for the icon boxes below. The box 650,384,100,50 is
  // placed by its centre: left (650 - 50) * 1.40625 = 843.75, top (768 - 384 - 25) * 1.40625 =
  // 504.8, size 140.6 by 70.3, cut to 843,504,140,70. The hidden box has its top at 768 * 1.40625
  // = 1080.
  Stage::instance().setDesignResolution(1365.3334f, 768, FitPolicy::FixedHeight);
  struct Case {
    std::function<void()> call;
    const char* arrived;
  } cases[] = {
      {Adbloom::showBannerAdsTop, "AdbloomStagekit.bannerAdTop()V"},
      {Adbloom::showBannerAdsBottom, "AdbloomStagekit.bannerAdBottom()V"},
      {Adbloom::hideBannerAds, "AdbloomStagekit.hideBanner()V"},
      {Adbloom::showInterstitialAds, "AdbloomStagekit.interstitialAd()V"},
      {[] { Adbloom::showRectangleBanner(4); }, "AdbloomStagekit.showRectangleBanner(I)V 4"},
      {Adbloom::hideRectangleBanner, "AdbloomStagekit.rectangleBannerHide()V"},
      {Adbloom::showRewardAds, "AdbloomStagekit.RewardVideoAD()V"},
      {Adbloom::showMoreApps, "AdbloomStagekit.moreApps()V"},
      {Adbloom::ShowOverlayAD, "AdbloomStagekit.ShowAlertAD()V"},
      {[] { Adbloom::isIconADLoaded(); }, "AdbloomStagekit.isIconLoaded()Ljava/lang/String;"},
      {[] { Adbloom::isOverlayADLoaded(); }, "AdbloomStagekit.isAlertLoaded()Ljava/lang/String;"},
      {[] { Adbloom::getBannerHeight(); }, "AdbloomStagekit.bannerHeight()Ljava/lang/String;"},
      {[] { Adbloom::showIconAd(650, 384, 100, 50); },
       "AdbloomStagekit.showIconAd(IIII)V 843,504,140,70"},
      {Adbloom::hideIconAd, "AdbloomStagekit.showIconAd(IIII)V 0,1080,0,0"},
      {demoClass::ShareScreen, "AppActivity.ShareDialog(Ljava/lang/String;)V Image_Save.png"},
      {demoClass::openRateGame, "AppActivity.openRateGame()V"},
      {[] { demoClass::openURL("https://example.org/stra\u00dfe?q=\"1\"&r=2"); },
       "AppActivity.openURL(Ljava/lang/String;)V https://example.org/stra\u00dfe?q=\"1\"&r=2"},
      {[] { demoClass::openURL("https://example.org/\U0001F600"); },
       "AppActivity.openURL(Ljava/lang/String;)V https://example.org/\U0001F600"},
      {demoClass::keyBackPressed, "AppActivity.keyBackPressed()V"},
      {[] { demoClass::ShowRewardVideo("WatchAdLevel3"); },
       "AdActivity.ShowRewardAd(Ljava/lang/String;)V WatchAdLevel3"},
      {demoClass::ShowFullScreenAd, "AdActivity.ShowFullScreenAd()V"},
  };
  for (const Case& c : cases) {
    c.call();
    // Taken after each call, so an extra or late record is pinned to the request that caused it.
    EXPECT_EQ(takeJavaCalls(), std::vector<std::string>{c.arrived});
  }
  EXPECT_FALSE(javaEnv()->ExceptionCheck());
}

TEST_F(JvmBridge, AnswersFromJavaFollowTheYesRuleAndTheBannerHeightReading) {
  struct YesCase {
    const char* text;
    bool loaded;
  } yes[] = {{"YES", true},   {"yes", false}, {"YES ", false},
             {"YESS", false}, {"", false},    {nullptr, false}};
  // Both queries follow the same rule, so each answer is given to both. The null case reaches the
  // bridge as a null String and counts as not loaded.
  for (const YesCase& c : yes) {
    setSdkAnswer("iconLoaded", c.text);
    setSdkAnswer("alertLoaded", c.text);
    // A null char pointer must not be streamed into the failure message, so it gets a printable
    // text.
    const char* shown = c.text ? c.text : "(null)";
    EXPECT_EQ(Adbloom::isIconADLoaded(), c.loaded) << shown;
    EXPECT_EQ(Adbloom::isOverlayADLoaded(), c.loaded) << shown;
  }
  struct HeightCase {
    const char* text;
    int height;
  } heights[] = {{"120px", 120},           {"abc", 0},  {"", 0}, {" 42", 42},
                 {"99999999999", INT_MAX}, {nullptr, 0}};
  for (const HeightCase& c : heights) {
    setSdkAnswer("bannerHeightText", c.text);
    EXPECT_EQ(Adbloom::getBannerHeight(), c.height) << (c.text ? c.text : "(null)");
  }
}

TEST_F(JvmBridge, AMissingClassOrMethodIsANoOpAndAJavaExceptionIsCleared) {
  // Talks to the channel directly, because the cases need methods that the Java side does not
  // have.
  HostChannel& host = *hostChannel();
  const HostMethod missing[] = {
      {"no/such/Host", "bannerAdTop", "()V"},
      {"com/sdk/adbloom/AdbloomStagekit", "noSuchMethod", "()V"},
      {"com/sdk/adbloom/AdbloomStagekit", "bannerAdTop", "(I)V"},  // right name, other signature
  };
  for (const HostMethod& m : missing) {
    host.callVoid(m, {});
    host.callVoid(m, {});  // logged once only
    EXPECT_EQ(host.callString({m.className, m.name, "()Ljava/lang/String;"}, {}), std::nullopt);
    // A failed JNI lookup leaves a Java exception pending, so the bridge has to clear it as well
    // as skip the call.
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
  }
  // Nine calls leave five lines. The missing class is reported once for its three calls; a missing
  // method is reported once for each signature, so the other two entries give two lines each.
  EXPECT_EQ(
      logLines.take(),
      (std::vector<std::string>{
          "host: no Java class no/such/Host",
          "host: no Java method com/sdk/adbloom/AdbloomStagekit.noSuchMethod ()V",
          "host: no Java method com/sdk/adbloom/AdbloomStagekit.noSuchMethod ()Ljava/lang/String;",
          "host: no Java method com/sdk/adbloom/AdbloomStagekit.bannerAdTop (I)V",
          "host: no Java method com/sdk/adbloom/AdbloomStagekit.bannerAdTop "
          "()Ljava/lang/String;"}));

  // The double records this call before it throws, so it still appears in the list taken below.
  host.callVoid({"com/sdk/adbloom/AdbloomStagekit", "throwing", "()V"}, {});
  EXPECT_FALSE(javaEnv()->ExceptionCheck());
  EXPECT_EQ(logLines.take(),
            std::vector<std::string>{
                "host: Java exception in com/sdk/adbloom/AdbloomStagekit.throwing ()V, cleared"});
  Adbloom::showBannerAdsTop();  // the next call goes through as usual
  EXPECT_EQ(takeJavaCalls(), (std::vector<std::string>{"AdbloomStagekit.throwing()V",
                                                       "AdbloomStagekit.bannerAdTop()V"}));
}

TEST_F(JvmBridge, AGameThreadUnknownToJavaIsAttachedForItsCalls) {
  // Two calls in a row cover both the first use of a new thread and a later one. The join ensures
  // that both are recorded before the take.
  std::thread([] {
    Adbloom::showRectangleBanner(4);
    demoClass::openURL("https://example.org/");
  }).join();
  EXPECT_EQ(takeJavaCalls(), (std::vector<std::string>{
                                 "AdbloomStagekit.showRectangleBanner(I)V 4",
                                 "AppActivity.openURL(Ljava/lang/String;)V https://example.org/"}));
}

TEST_F(JvmBridge, TheNativeCallbacksReachTheListenerTheStoreAndTheClock) {
  CountingListener listener;
  Adbloom::setAdBloomRewardListener(&listener);
  // A native method runs on the thread that calls it, so its effect can be checked as soon as
  // callJava returns.
  callJava("com/sdk/adbloom/AdBloomRewardedAdmob", "AdBloomOnRewardADLoaded", "()V");
  callJava("com/sdk/adbloom/AdBloomRewardedAdmob", "AdBloomOnRewardAdFailedToLoad", "()V");
  // Loaded and failed reach the listener but store nothing; the flag waits for the earned reward.
  EXPECT_FALSE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
  callJava("com/sdk/adbloom/AdBloomRewardedAdmob", "AdBloomOnUserEarnedReward", "()V");
  EXPECT_EQ(listener.loaded, 1);
  EXPECT_EQ(listener.failed, 1);
  EXPECT_EQ(listener.earned, 1);
  EXPECT_TRUE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));

  callJava("org/stagekit/cpp/AdActivity", "Pause", "()V");
  EXPECT_TRUE(Stage::instance().isGameClockPaused());
  callJava("org/stagekit/cpp/AdActivity", "Resume", "()V");
  EXPECT_FALSE(Stage::instance().isGameClockPaused());
}

TEST_F(JvmBridge, CallbacksFromManyJavaThreadsAtOnceAllLand) {
  CountingListener listener;
  Adbloom::setAdBloomRewardListener(&listener);
  // Makes 8 * 25 = 200 earned rewards, the exact count expected of the listener below.
  constexpr int kThreads = 8, kRounds = 25;
  JNIEnv* env = javaEnv();
  jclass storm = env->FindClass("brimwash/testing/CallbackStorm");
  jmethodID run = env->GetStaticMethodID(storm, "run", "(II)I");
  EXPECT_EQ(env->CallStaticIntMethod(storm, run, kThreads, kRounds), 0) << "a Java thread failed";
  EXPECT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(storm);

  EXPECT_EQ(listener.earned, kThreads * kRounds);
  // Rereading the file shows a key lost between competing flushes, which the copy in memory would
  // hide.
  SettingsStore::shared().open(settingsPath());  // what the flushes left on disk
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_TRUE(SettingsStore::shared().getBool("StormKey" + std::to_string(i))) << i;
  }
  EXPECT_TRUE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
}

TEST_F(JvmBridge, RewardPurchasedFromJavaStoresOnlyTheKeyItNames) {
  SettingsStore& store = SettingsStore::shared();
  // One flag off and one on, so a change in either direction shows: the markup keys below name
  // WatchAdLevel1 with true and WatchAdLevel2 with false.
  store.setBool("WatchAdLevel1", false);
  store.setBool("WatchAdLevel2", true);
  store.flush();
  JNIEnv* env = javaEnv();
  // Takes over the local reference it is given and deletes it after the call; a null goes to Java
  // as a null key.
  auto purchase = [&](jstring key) {
    callJava("org/stagekit/cpp/AppActivity", "RewardPurchased", "(Ljava/lang/String;)V", key);
    if (key) env->DeleteLocalRef(key);
  };
  purchase(env->NewStringUTF("WatchAdLevel5"));
  const std::u16string smile = u"Smile\U0001F600";
  // Seven UTF-16 units: five letters and the two surrogates of U+1F600.
  purchase(env->NewString(reinterpret_cast<const jchar*>(smile.data()), 7));
  purchase(nullptr);
  purchase(env->NewStringUTF(R"("/><boolean name="WatchAdLevel1" value="true)"));
  purchase(env->NewStringUTF("</map>\n<boolean name=\"WatchAdLevel2\" value=\"false\" />"));
  // Built from units with an explicit count, because NewStringUTF would stop at the NUL and pass
  // just "Watch".
  const jchar withNul[] = {'W', 'a', 't', 'c', 'h', 0, 'X'};
  purchase(env->NewString(withNul, 7));
  // A high surrogate without its partner is allowed in a Java String but has no valid UTF-8 form,
  // so the conversion must cope with it.
  const jchar loneSurrogate[] = {'k', 0xD800, 'y'};
  purchase(env->NewString(loneSurrogate, 3));
  std::string huge(100 * 1024, 'h');
  purchase(env->NewStringUTF(huge.c_str()));

  // Markup in a key would take effect when the file is parsed, so the checks run on a reopened
  // store.
  store.open(settingsPath());
  EXPECT_TRUE(store.getBool("WatchAdLevel5"));
  EXPECT_TRUE(store.getBool("Smile\U0001F600"));  // stored under its exact UTF-8 name
  EXPECT_FALSE(store.getBool("WatchAdLevel1"));
  EXPECT_TRUE(store.getBool("WatchAdLevel2"));
  // No hostile key became a flag of its own.
  for (const std::string& key : store.keys()) {
    // Other names are passed over, so this test leaves open whether the odd keys are stored or
    // refused.
    if (key.starts_with("WatchAdLevel")) {
      EXPECT_TRUE(key == "WatchAdLevel1" || key == "WatchAdLevel2" || key == "WatchAdLevel5")
          << key;
    }
  }
}

}  // namespace
}  // namespace bw
