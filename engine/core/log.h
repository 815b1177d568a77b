#pragma once
// The engine's one log sink. The platform decides where lines go (stderr on the desktop, the
// trace in scripts, a list in tests); everything else just calls bw::log().
#include <functional>
#include <string>
#include <string_view>

namespace bw {

// Receives one log line as the game wrote it (a trailing newline, if any, is kept).
using LogSink = std::function<void(std::string_view line)>;

// Sets where log lines go; an empty sink restores the default (stderr).
void setLogSink(LogSink sink);

// Writes one line to the sink.
void log(std::string_view line);

// printf-style log line.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the line only the first time this key is seen in the run (used for missing files, so a
// picture loaded every frame is reported once). Returns whether it was written.
bool logOnce(std::string_view key, std::string_view line);

// Forgets the keys seen by logOnce (a fresh engine starts with none).
void resetLogOnce();

}  // namespace bw
