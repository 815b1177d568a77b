#pragma once
// The way from the game to the Java side: static Java methods named by class path, method name
// and JNI signature. Each platform provides one channel: JNI on Android (and in the JVM test),
// the desktop host in the window game and in scripts, a recorder in unit tests.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bw {

// One argument of a host call: a Java int or a Java String (given as UTF-8).
using HostArg = std::variant<int, std::string>;
using HostArgs = std::vector<HostArg>;

// A static Java method: class path with slashes ("org/stagekit/cpp/AppActivity"), name, signature.
struct HostMethod {
  std::string_view className;
  std::string_view name;
  std::string_view signature;
};

class HostChannel {
 public:
  virtual ~HostChannel() = default;
  // Calls a static void method. A class or method that cannot be found makes it a no-op.
  virtual void callVoid(const HostMethod& method, const HostArgs& args) = 0;
  // Calls a static method returning a String. Nothing when the class or method cannot be found
  // or the method returned null.
  virtual std::optional<std::string> callString(const HostMethod& method, const HostArgs& args) = 0;
};

// The channel the bridge calls through; set once by the platform on the main thread. With none
// set, calls are no-ops and queries answer nothing.
void setHostChannel(std::shared_ptr<HostChannel> channel);
HostChannel* hostChannel();

// The call as one readable line of text: class.method signature, then the arguments as a JSON
// array (so any text argument stays on one line): `a/B.m (I)V [4]`.
std::string describeHostCall(const HostMethod& method, const HostArgs& args);
// Just the arguments' JSON array.
std::string describeArgs(const HostArgs& args);

}  // namespace bw
