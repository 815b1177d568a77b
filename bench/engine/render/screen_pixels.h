#pragma once
// The pixels a quad fills on the screen: its area inside the visible world, on the view's scale.
// A background larger than the screen costs only its visible part (the rasteriser clips the
// rest), so the figure counts that part alone; overlaps between quads count again.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/renderer.h"

namespace bw::bench {

// The quad's corners cut to the rectangle `world` (one edge at a time); its area in world points.
inline double visibleArea(const Vertex (&corners)[4], const RenderRect& world) {
  struct Point {
    double x, y;
  };
  std::vector<Point> shape;
  for (const Vertex& v : corners) shape.push_back({v.x, v.y});
  const double bounds[4] = {world.x, world.y, world.x + world.width, world.y + world.height};
  for (int edge = 0; edge < 4 && !shape.empty(); ++edge) {
    const bool isX = edge % 2 == 0, keepAbove = edge < 2;
    const double limit = bounds[edge];
    auto inside = [&](const Point& p) {
      return keepAbove ? (isX ? p.x : p.y) >= limit : (isX ? p.x : p.y) <= limit;
    };
    std::vector<Point> cut;
    for (size_t i = 0; i < shape.size(); ++i) {
      const Point& a = shape[i];
      const Point& b = shape[(i + 1) % shape.size()];
      if (inside(a)) cut.push_back(a);
      if (inside(a) != inside(b)) {
        const double t = isX ? (limit - a.x) / (b.x - a.x) : (limit - a.y) / (b.y - a.y);
        cut.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      }
    }
    shape = std::move(cut);
  }
  double twice = 0;
  for (size_t i = 0; i < shape.size(); ++i) {
    const Point& a = shape[i];
    const Point& b = shape[(i + 1) % shape.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

// Pixels per world point squared of a viewWidth x viewHeight view showing `world`.
inline double pixelsPerPoint(const RenderRect& world, int viewWidth, int viewHeight) {
  return double(viewWidth) / world.width * (double(viewHeight) / world.height);
}

}  // namespace bw::bench
