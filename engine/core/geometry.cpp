/*
 * Tests rectangles for overlap, and composes, inverts and applies the affine transforms.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>

namespace bw {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::containsPoint(Vec2 p) const {
  return !isEmpty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// Touching edges count: boxes spanning x 0 to 10 and 10 to 20 intersect if their y ranges meet.
bool Rect::intersects(const Rect& o) const {
  return !isEmpty() && !o.isEmpty() && minX() <= o.maxX() && o.minX() <= maxX() &&
         minY() <= o.maxY() && o.minY() <= maxY();
}

Transform2D Transform2D::operator*(const Transform2D& in) const {
  return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
          b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Transform2D Transform2D::inverse() const {
  float det = a * d - b * c;
  if (det == 0) return identity();  // a node scaled to 0 maps everything to one point
  float inv = 1.0f / det;
  Transform2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The new offset cancels the old one as seen through the inverted matrix: scale 2 with tx 10
  // gives a = 0.5 and tx = -5, so 3 goes to 16 and back to 3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Rect Transform2D::applyToRect(const Rect& r) const {
  // Rotation or a negative scale can make any corner the extreme one, so all four are measured.
  const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace bw
