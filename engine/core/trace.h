#pragma once
// The script trace: JSON Lines, one event per line, each with "t" (seconds of frames advanced
// since launch) and "ev". Engine parts emit events here; the script runner decides where the
// lines go. With no sink set, emitting costs one check.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace bw {

using TraceSink = std::function<void(const std::string& jsonLine)>;

// Sets (or, with an empty sink, clears) where trace lines go.
void setTraceSink(TraceSink sink);
bool traceEnabled();

// The "t" of the events that follow; the frame loop sets it once per frame.
void setTraceTime(double seconds);
double traceTime();

// Emits {"t":…,"ev":ev, <fields>}; `fields` adds its own key/value pairs to the open object.
void traceEvent(std::string_view ev, const std::function<void(JsonWriter&)>& fields = {});

}  // namespace bw
