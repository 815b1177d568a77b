/*
 * Reads a script from a file or standard input, has it parsed, and plays its commands in order
 * through a test driver while events go to a stream. runScriptFile leads to runScriptText, which
 * leads to runScript; a later stage begins only if the one before succeeded, and the result is an
 * exit code with a message. The trace sink is in place before the driver is made and removed after
 * it is destroyed.
 */
#include "engine/script/script_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/trace.h"
#include "engine/script/trace_events.h"
#include "engine/testing/test_driver.h"

namespace bw {
namespace {

std::string located(std::string_view scriptName, int line, const std::string& reason) {
  return std::string(scriptName) + ":" + std::to_string(line) + ": " + reason;
}

// Sends the trace to a stream for as long as it lives.
class TraceToStream {
 public:
  explicit TraceToStream(std::ostream& out) {
    // The stream is captured by reference, so it must outlive this object; the destructor clears
    // the sink and does not bring back an earlier one.
    setTraceSink([&out](const std::string& line) { out << line << '\n'; });
  }
  ~TraceToStream() { setTraceSink({}); }
};

DriverOptions driverOptions(const ScriptRunOptions& o) {
  DriverOptions d;
  if (o.screenWidth && o.screenHeight) {
    d.surfaceWidth = *o.screenWidth;
    d.surfaceHeight = *o.screenHeight;
  }
  if (o.seed) d.seed = *o.seed;
  d.assetsDir = o.assetsDir;
  d.dataDir = o.dataDir;
  return d;
}

}  // namespace

ScriptOutcome runScript(const Script& script, const ApplicationFactory& factory,
                        const ScriptRunOptions& options, std::ostream& trace,
                        std::string_view scriptName) {
  TraceToStream sink(trace);
  ScriptOutcome outcome;
  {
    TestDriver driver(factory, driverOptions(options));
    // Lines logged while the driver was set up come first, at t 0.
    for (const std::string& line : driver.logLines()) traceLogLine(line);
    driver.onLogLine([](std::string_view line) { traceLogLine(line); });
    driver.onSceneChange([](const std::string& name) { traceScene(name); });

    ScriptContext ctx{driver, options};
    for (const ScriptCommand& command : script.commands) {
      // Calling an empty std::function would throw, so a command without an action counts as a
      // success.
      std::string why = command.run ? command.run(ctx, command) : std::string();
      if (!why.empty()) {
        // Leaves the loop instead of returning, so the callbacks are still cleared and the trace
        // flushed.
        outcome = {kScriptFailed, located(scriptName, command.line, why)};
        break;
      }
    }
    // Cleared before the driver is destroyed, so log lines or scene changes during its teardown
    // are not forwarded to the trace by these callbacks.
    driver.onLogLine({});
    driver.onSceneChange({});
  }
  trace.flush();
  return outcome;
}

ScriptOutcome runScriptText(std::string_view text, const CommandTable& table,
                            const ApplicationFactory& factory, const ScriptRunOptions& options,
                            std::ostream& trace, std::string_view scriptName) {
  ParsedScript parsed = parseScript(text, table);
  if (parsed.error) return {kScriptUnreadable, describeScriptError(scriptName, *parsed.error)};
  return runScript(parsed.script, factory, options, trace, scriptName);
}

// The result may be a view into `path`, so the caller's string must outlive it.
std::string_view scriptNameOf(std::string_view path) {
  return path == kStandardInputPath ? kStandardInputName : path;
}

bool readScriptFile(const std::string& path, std::string& text, ScriptError* error) {
  text.clear();
  auto fail = [&](int line, std::string reason) {
    text.clear();
    if (error != nullptr) *error = {line, std::move(reason)};
    return false;
  };
  const bool standardInput = path == kStandardInputPath;
  // Opened without waiting, so that a FIFO with no writer is refused rather than waited on.
  const int fd = standardInput ? STDIN_FILENO
                               : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(0, std::strerror(errno));
  struct stat info {};
  // The open descriptor is checked, not the path, so the answer holds for the file that is read.
  // Standard input skips this and may be a pipe.
  if (!standardInput && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return fail(0,
                "not a regular file (a script is read from a file, or from standard input as `-`)");
  }
  char buffer[64 * 1024];
  int readError = 0;
  // Reading may go past the limit, by at most one buffer, so a script of exactly 64 MiB is told
  // from a longer one without reading on for ever.
  while (text.size() <= kMaxScriptBytes) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Saved at once, because close may change errno.
      readError = got < 0 ? errno : 0;
      break;
    }
    text.append(buffer, size_t(got));
  }
  if (!standardInput) ::close(fd);
  if (readError != 0) return fail(0, std::strerror(readError));
  if (text.size() > kMaxScriptBytes) {
    const auto lines = std::count(text.begin(), text.begin() + kMaxScriptBytes, '\n');
    return fail(int(lines) + 1, "the script goes on past " + std::to_string(kMaxScriptBytes >> 20) +
                                    " MiB, the most a script may hold");
  }
  return true;
}

std::string describeScriptError(std::string_view scriptName, const ScriptError& error) {
  if (error.line > 0) return located(scriptName, error.line, error.message);
  return "cannot read the script " + std::string(scriptName) + ": " + error.message;
}

ScriptOutcome runScriptFile(const std::string& path, const CommandTable& table,
                            const ApplicationFactory& factory, const ScriptRunOptions& options,
                            std::ostream& trace) {
  std::string text;
  ScriptError error;
  if (!readScriptFile(path, text, &error))
    return {kScriptUnreadable, describeScriptError(scriptNameOf(path), error)};
  return runScriptText(text, table, factory, options, trace, scriptNameOf(path));
}

}  // namespace bw
