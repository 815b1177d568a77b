/*
 * Holds the one channel that game code calls through and renders host calls as text for logs.
 */
#include "bridge/host_channel.h"

#include "engine/core/json.h"

namespace bw {
namespace {

// A function-local static is built on first use, so static initialisation order does not matter.
std::shared_ptr<HostChannel>& current() {
  static std::shared_ptr<HostChannel> channel;
  return channel;
}

}  // namespace

void setHostChannel(std::shared_ptr<HostChannel> channel) { current() = std::move(channel); }

HostChannel* hostChannel() { return current().get(); }

std::string describeArgs(const HostArgs& args) {
  JsonWriter w;
  w.beginArray();
  // The visitor picks the overload by type: 4 and "a" give [4,"a"].
  for (const HostArg& arg : args) std::visit([&w](const auto& v) { w.value(v); }, arg);
  w.endArray();
  return w.str();
}

std::string describeHostCall(const HostMethod& method, const HostArgs& args) {
  std::string line;
  line.append(method.className).append(".").append(method.name).append(" ");
  line.append(method.signature).append(" ").append(describeArgs(args));
  return line;
}

}  // namespace bw
