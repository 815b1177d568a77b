#pragma once
// Touch and key listeners. A listener is bound to a node (node->addTouchListener) and lives as
// long as the node stays in the tree; it only fires while its node is in the running scene.
// Touches go to listeners in scene-graph order: the listener of the node drawn on top first.
#include <functional>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace bw {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger. Locations are in world space (design points, origin bottom left); convert them
// into a layer's space with layer->worldToLocal(touch.location).
struct Touch {
  int id = 0;
  Vec2 location;          // now
  Vec2 previousLocation;  // at the previous event of this finger
  Vec2 startLocation;     // where it began
  Vec2 viewLocation;      // now, in view pixels (origin top left)
};

// A one-by-one touch listener. onBegan returns whether the listener claims the touch; only a
// claimed touch gets onMoved, onEnded or onCancelled. A swallowing listener that claims a touch
// hides it from the listeners below.
class TouchListener : public RefCounted {
 public:
  static RefPtr<TouchListener> create() { return RefPtr<TouchListener>(new TouchListener); }

  std::function<bool(const Touch&)> onBegan;
  std::function<void(const Touch&)> onMoved;
  std::function<void(const Touch&)> onEnded;
  std::function<void(const Touch&)> onCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool swallowsTouches() const { return swallow_; }
  // A disabled listener receives nothing (neither new touches nor those it claimed).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The node it is bound to (null once that node has left the tree).
  Node* node() const { return node_; }

 private:
  friend class Node;
  TouchListener() = default;
  Node* node_ = nullptr;
  bool swallow_ = false;
  bool enabled_ = true;
};

enum class KeyCode {
  Unknown,
  Back,  // Android's back key; Escape on the desktop
  Menu,
  Enter,
  Space,
};

// Key listener; every enabled key listener of the running scene hears every key, top first.
class KeyListener : public RefCounted {
 public:
  static RefPtr<KeyListener> create() { return RefPtr<KeyListener>(new KeyListener); }

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* node() const { return node_; }

 private:
  friend class Node;
  KeyListener() = default;
  Node* node_ = nullptr;
  bool enabled_ = true;
};

}  // namespace bw
