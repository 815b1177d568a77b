#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace bw {
namespace {

struct Point {
  double x, y;
};

// The polygon cut to one side of a line x = limit (or y = limit), kept above it or below: at most
// twice its corners (one more for a convex one, as a drawn quad is).
int cutAt(const Point* in, int count, Point* out, bool onX, bool keepAbove, double limit) {
  auto side = [&](const Point& p) { return (onX ? p.x : p.y) - limit; };
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const Point& a = in[i];
    const Point& b = in[(i + 1) % count];
    const double sa = keepAbove ? side(a) : -side(a), sb = keepAbove ? side(b) : -side(b);
    if (sa >= 0) out[kept++] = a;
    if ((sa >= 0) != (sb >= 0)) {
      const double t = sa / (sa - sb);
      out[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  return kept;
}

double areaOf(const Point* shape, int count) {
  double twice = 0;
  for (int i = 0; i < count; ++i) {
    const Point& a = shape[i];
    const Point& b = shape[(i + 1) % count];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

double areaInside(const float (&xs)[4], const float (&ys)[4], const PixelRect& box) {
  Point shape[64], cut[64];  // 4 corners, doubled at most by each of the 4 cuts
  for (int i = 0; i < 4; ++i) shape[i] = {xs[i], ys[i]};
  int count = 4;
  const double x0 = box.x, y0 = box.y, x1 = x0 + box.width, y1 = y0 + box.height;
  const auto [left, right] = std::minmax({xs[0], xs[1], xs[2], xs[3]});
  const auto [bottom, top] = std::minmax({ys[0], ys[1], ys[2], ys[3]});
  if (left >= x0 && right <= x1 && bottom >= y0 && top <= y1)
    return areaOf(shape, count);  // wholly inside, as most quads are: nothing to cut
  count = cutAt(shape, count, cut, true, true, x0);
  count = cutAt(cut, count, shape, true, false, x1);
  count = cutAt(shape, count, cut, false, true, y0);
  count = cutAt(cut, count, shape, false, false, y1);
  return areaOf(shape, count);
}

std::vector<uint8_t> straightPixels(int width, int height, const uint8_t* premultiplied) {
  std::vector<uint8_t> out(premultiplied, premultiplied + size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    if (a == 255 || a == 0) continue;
    for (size_t c = 0; c < 3; ++c)
      out[i + c] = uint8_t(std::min(255u, (out[i + c] * 255u + a / 2) / a));
  }
  return out;
}

}  // namespace bw
