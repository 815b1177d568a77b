#include "engine/core/trace.h"

#include <atomic>
#include <mutex>

namespace bw {
namespace {

std::mutex& traceMutex() {
  static std::mutex m;
  return m;
}

TraceSink& sink() {
  static TraceSink s;
  return s;
}

std::atomic<bool> enabled{false};
std::atomic<double> now{0.0};

}  // namespace

void setTraceSink(TraceSink newSink) {
  std::lock_guard lock(traceMutex());
  enabled = static_cast<bool>(newSink);
  sink() = std::move(newSink);
}

bool traceEnabled() { return enabled; }

void setTraceTime(double seconds) { now = seconds; }
double traceTime() { return now; }

void traceEvent(std::string_view ev, const std::function<void(JsonWriter&)>& fields) {
  if (!enabled) return;
  JsonWriter w;
  w.beginObject().field("t", now.load()).field("ev", ev);
  if (fields) fields(w);
  w.endObject();
  // Host callbacks run on their own threads and may log; the lock keeps lines whole.
  std::lock_guard lock(traceMutex());
  if (sink()) sink()(w.str());
}

}  // namespace bw
