#pragma once
// Plain value types of the 2D engine: points, sizes, rectangles, colours, blend factors and the
// affine transform that places a node in its parent.
#include <cstdint>

namespace bw {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const;
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// A rectangle of whole pixels of a view or framebuffer, counted from its bottom left as GL does.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Axis-aligned rectangle: (x, y) is the bottom-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const Rect&) const = default;

  float minX() const { return x; }
  float maxX() const { return x + width; }
  float minY() const { return y; }
  float maxY() const { return y + height; }
  float midX() const { return x + width * 0.5f; }
  float midY() const { return y + height * 0.5f; }
  Vec2 origin() const { return {x, y}; }
  Size size() const { return {width, height}; }

  // A rectangle without area (for instance the box of a node scaled to 0).
  bool isEmpty() const { return !(width > 0 && height > 0); }
  // Edges count as inside; an empty rectangle contains no point.
  bool containsPoint(Vec2 p) const;
  bool intersects(const Rect& o) const;
};

// 8-bit RGB colour (the tint of a node).
struct Color3 {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  constexpr bool operator==(const Color3&) const = default;
  static constexpr Color3 white() { return {255, 255, 255}; }
  static constexpr Color3 black() { return {0, 0, 0}; }
};

enum class BlendFactor {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstColor,
  OneMinusDstColor,
  DstAlpha,
  OneMinusDstAlpha,
};

// How a sprite's pixels combine with what is under them. Textures hold straight (not
// premultiplied) alpha, so the usual blend is source alpha over.
struct BlendFunc {
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

  constexpr bool operator==(const BlendFunc&) const = default;
  static constexpr BlendFunc alphaBlend() { return {}; }
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static Transform2D identity() { return {}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The transform that applies `inner` first, then this one.
  Transform2D operator*(const Transform2D& inner) const;
  Transform2D inverse() const;
  // Zero when the transform squeezes space flat (a scale of 0): then it has no inverse.
  float determinant() const { return a * d - b * c; }
  // The axis-aligned box around the transformed rectangle.
  Rect applyToRect(const Rect& r) const;
};

}  // namespace bw
