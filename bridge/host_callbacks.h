#pragma once
// What the Java host's callbacks do, without JNI types. The exported JNI functions
// (in bridge/jni_host.cpp) are one-line wrappers of these; the desktop host, the script runner
// and tests call them directly. They run on whatever thread the host uses: they only write
// stored flags, call the registered reward listener on that thread, or pause / resume the game
// clock (taking effect at the next frame).

#include <functional>
#include <optional>
#include <string_view>

namespace bw {

// The SDK loaded a rewarded video: tells the listener, if any.
void hostRewardAdLoaded();
// The SDK failed to load one: tells the listener, if any.
void hostRewardAdFailedToLoad();
// The player watched it: stores "WatchAdShowSuccessFully" = true, flushes, tells the listener.
void hostUserEarnedReward();
// The host grants the stored flag `key` (UTF-8): stores key = true and flushes. No key (a null
// Java string) is ignored with a log line; a key the store refuses changes nothing.
void hostRewardPurchased(std::optional<std::string_view> key);
// The host's ad activity covers the game: the game clock stops.
void hostAdActivityPause();
// It is gone again: the game clock runs.
void hostAdActivityResume();

// Runs `callback` as a host thread would, on a thread of its own, and waits for it, so the
// caller sees what it did. Where the platform has no threads (the web) it runs right here.
void callFromHostThread(const std::function<void()>& callback);

}  // namespace bw
