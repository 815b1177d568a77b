/*
 * Sends lines to one process-wide sink, or to stderr while none is set. One mutex guards both the
 * sink and the keys logOnce has seen. logf and logOnce end in log(), which takes that
 * non-recursive mutex itself, so neither may hold it then.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace bw {
namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

LogSink& sink() {
  static LogSink s;
  return s;
}

std::unordered_set<std::string>& seenKeys() {
  static std::unordered_set<std::string> keys;
  return keys;
}

}  // namespace

void setLogSink(LogSink newSink) {
  std::lock_guard lock(logMutex());
  sink() = std::move(newSink);
}

void log(std::string_view line) {
  // The host's threads may log too; the lock keeps lines whole.
  std::lock_guard lock(logMutex());
  // The sink runs with the mutex held, so it must not log or change the sink.
  if (sink()) {
    sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

void logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up one va_list; the second pass needs its own.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  log(text);
}

bool logOnce(std::string_view key, std::string_view line) {
  {
    std::lock_guard lock(logMutex());
    if (!seenKeys().emplace(key).second) return false;
  }
  log(line);
  return true;
}

void resetLogOnce() {
  std::lock_guard lock(logMutex());
  seenKeys().clear();
}

}  // namespace bw
