/*
 * Converts premultiplied pixels back to straight ones, and measures how many view pixels a quad
 * covers inside a rectangle by clipping its outline and taking the area left.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace bw {

std::vector<uint8_t> straightPixels(int width, int height, const uint8_t* premultiplied) {
  std::vector<uint8_t> out(premultiplied, premultiplied + size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    // Opaque pixels are already straight, and skipping alpha 0 avoids dividing by zero.
    if (a == 255 || a == 0) continue;
    for (size_t c = 0; c < 3; ++c)
      out[i + c] = uint8_t(std::min(255u, (out[i + c] * 255u + a / 2) / a));
  }
  return out;
}

double pixelsWithin(const Quad& quad, const ViewScale& scale, const PixelRect& within) {
  struct Point {
    double x, y;
  };
  // The quad in view pixels, cut by each edge of `within` in turn (a convex shape stays convex:
  // at most one corner more per cut).
  Point shape[8], cut[8];
  int corners = 0;
  for (const Vertex& v : quad.corners)
    shape[corners++] = {double(v.x) * scale.kx + scale.ox, double(v.y) * scale.ky + scale.oy};
  const double limits[4] = {double(within.x), double(within.y), double(within.x) + within.width,
                            double(within.y) + within.height};
  for (int edge = 0; edge < 4 && corners > 0; ++edge) {
    // Edges run left, bottom, right, top: even ones compare x, and the first two keep what lies
    // above the limit.
    const bool alongX = edge % 2 == 0, keepAbove = edge < 2;
    const double limit = limits[edge];
    auto inside = [&](const Point& p) {
      const double at = alongX ? p.x : p.y;
      return keepAbove ? at >= limit : at <= limit;
    };
    int kept = 0;
    for (int i = 0; i < corners; ++i) {
      const Point& a = shape[i];
      const Point& b = shape[(i + 1) % corners];
      if (inside(a) && kept < 8) cut[kept++] = a;
      if (inside(a) != inside(b) && kept < 8) {
        // The two ends lie on different sides of the limit, so the divisor is never 0. From x =
        // -10 to x = 30 with limit 0, t is 0.25.
        const double t = alongX ? (limit - a.x) / (b.x - a.x) : (limit - a.y) / (b.y - a.y);
        cut[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      }
    }
    std::copy(cut, cut + kept, shape);
    corners = kept;
  }
  double twice = 0;
  for (int i = 0; i < corners; ++i) {
    const Point& a = shape[i];
    const Point& b = shape[(i + 1) % corners];
    twice += a.x * b.y - b.x * a.y;
  }
  // The sum is negative for clockwise corners, as in a mirrored quad, hence the absolute value; a
  // shape cut away entirely gives 0.
  return std::abs(twice) / 2;
}

}  // namespace bw
