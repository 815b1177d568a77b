/*
 * Writes the runner's own trace events: log lines, scene changes, notes and the node tree. Each
 * goes through traceEvent, which is given the event's name and a function that fills in its
 * fields. The tree is first built as JSON text on its own, so the same text can serve a trace or a
 * test.
 */
#include "engine/script/trace_events.h"

#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"

namespace bw {
namespace {

void pair(JsonWriter& w, std::string_view key, float a, float b) {
  w.key(key).beginArray().value(double(a)).value(double(b)).endArray();
}

// Calls itself for the children, so the nesting of the JSON follows the tree; a node without
// children gets an empty array.
void writeNode(JsonWriter& w, const Node& node) {
  w.beginObject();
  w.field("type", node.typeName());
  if (std::string cls = node.className(); !cls.empty()) w.field("class", cls);
  // The cast gives null for a node that is not a sprite. Such a node has no "image" field, but
  // "flipX" is still written, as false.
  const auto* sprite = dynamic_cast<const Sprite*>(&node);
  if (sprite && !sprite->imageFile().empty()) w.field("image", sprite->imageFile());
  pair(w, "pos", node.positionX(), node.positionY());
  const Vec2 world = node.anchorWorldPosition();
  pair(w, "world", world.x, world.y);
  pair(w, "anchor", node.anchorPoint().x, node.anchorPoint().y);
  pair(w, "size", node.contentSize().width, node.contentSize().height);
  pair(w, "scale", node.scaleX(), node.scaleY());
  w.field("rot", double(node.rotation()));
  w.field("opacity", int(node.opacity()));
  w.field("visible", node.isVisible());
  w.field("z", node.localZOrder());
  w.field("tag", node.tag());
  w.field("flipX", sprite ? sprite->flipX() : false);
  w.field("actions", int64_t(node.runningActionCount()));
  w.key("children").beginArray();
  for (const RefPtr<Node>& child : node.children()) writeNode(w, *child);
  w.endArray();
  w.endObject();
}

// Removes one line end at most: "a\r\n" becomes "a", and "a\n\n" keeps its first newline.
std::string_view withoutTrailingNewline(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void traceLogLine(std::string_view line) {
  traceEvent("log", [&](JsonWriter& w) { w.field("text", withoutTrailingNewline(line)); });
}

void traceScene(std::string_view name) {
  traceEvent("scene", [&](JsonWriter& w) { w.field("name", name); });
}

void traceNote(std::string_view text) {
  traceEvent("note", [&](JsonWriter& w) { w.field("text", text); });
}

void traceTree(const Node* root) {
  // The tree is already JSON, so it goes in raw; as a text value it would be quoted.
  traceEvent("tree", [&](JsonWriter& w) { w.key("root").raw(nodeTreeJson(root)); });
}

std::string nodeTreeJson(const Node* root) {
  JsonWriter w;
  if (root)
    writeNode(w, *root);
  else
    w.null();
  return w.str();
}

}  // namespace bw
