#pragma once
// The trace events the script runner writes itself (the audio engine, the settings store and the
// host bridge write theirs). See docs/scripts.md for the format.
#include <string>
#include <string_view>

namespace bw {

class Node;

// {"ev":"log","text":…}: one log line, without its trailing newline.
void traceLogLine(std::string_view line);
// {"ev":"scene","name":…}: a new scene started running.
void traceScene(std::string_view name);
// {"ev":"note","text":…}: a marker written by the script.
void traceNote(std::string_view text);
// {"ev":"tree","root":…}: the node tree under `root` (null when there is none).
void traceTree(const Node* root);
// The same tree as one JSON value, for tests that compare or print a screen.
std::string nodeTreeJson(const Node* root);

}  // namespace bw
