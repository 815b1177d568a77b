/*
 * Plays checked commands against a fresh test driver while trace events go to a stream, one per
 * line. The entry points build on each other: a file is read into text, the text is parsed, and
 * the parsed script is run. Each failure comes back as an exit code and a message, and a script
 * that cannot be read or parsed never gets as far as creating a driver.
 */
#include "engine/script/script_runner.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
  // The sink holds a reference to the stream, so the stream has to outlive this object.
  explicit TraceToStream(std::ostream& out) {
    setTraceSink([&out](const std::string& line) { out << line << '\n'; });
  }
  ~TraceToStream() { setTraceSink({}); }
};

DriverOptions driverOptions(const ScriptRunOptions& o) {
  DriverOptions d;
  // A size is passed on when both sides are given; otherwise the driver's defaults stay.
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
    // The inner block destroys the driver before the sink and before the flush below, so events
    // traced during its teardown still reach the stream.
    TestDriver driver(factory, driverOptions(options));
    // Lines logged while the driver was set up come first, at t 0.
    for (const std::string& line : driver.logLines()) traceLogLine(line);
    driver.onLogLine([](std::string_view line) { traceLogLine(line); });
    driver.onSceneChange([](const std::string& name) { traceScene(name); });

    ScriptContext ctx{driver, options};
    for (const ScriptCommand& command : script.commands) {
      // A command without a handler counts as a success.
      std::string why = command.run ? command.run(ctx, command) : std::string();
      if (!why.empty()) {
        outcome = {kScriptFailed, located(scriptName, command.line, why)};
        break;
      }
    }
    // Detached before the driver goes, so these callbacks do not fire during its teardown.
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
  if (parsed.error)
    return {kScriptUnreadable, located(scriptName, parsed.error->line, parsed.error->message)};
  return runScript(parsed.script, factory, options, trace, scriptName);
}

bool readScriptFile(const std::string& path, std::string& text) {
  text.clear();
  std::error_code ec;
  // Opening a directory can succeed on some systems, so it is ruled out first. The error code
  // overload reports trouble without throwing.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  // Streaming an empty file sets the fail bit on content, not the bad bit on in, so it reads as
  // empty text and not as an error.
  content << in.rdbuf();
  if (in.bad()) return false;
  text = content.str();
  return true;
}

ScriptOutcome runScriptFile(const std::string& path, const CommandTable& table,
                            const ApplicationFactory& factory, const ScriptRunOptions& options,
                            std::ostream& trace) {
  std::string text;
  if (!readScriptFile(path, text)) return {kScriptUnreadable, "cannot read the script " + path};
  return runScriptText(text, table, factory, options, trace, path);
}

}  // namespace bw
