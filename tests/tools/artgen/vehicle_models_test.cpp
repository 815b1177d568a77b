// The vehicle models as a child sees them: each one machine, nothing floating beside it, whole
// and as the repair's body picture (the vehicle without its wheels, its lamp where the repair's
// table puts the lamp part).
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activities/repair/repair_table.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/vehicle_draw.h"
#include "tools/artgen/vehicle_model.h"
#include "tests/tools/artgen/artgen_fixture.h"

namespace artgen {
namespace {

// The number of separate pieces in a w by h picture: groups of solid pixels that touch
// (diagonals included).
int pieces(int w, int h, const std::function<bool(int, int)>& solid) {
  std::vector<char> seen(size_t(w) * h, 0);
  int count = 0;
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!solid(x, y) || seen[size_t(y) * w + x]) continue;
      ++count;
      todo.push_back({x, y});
      seen[size_t(y) * w + x] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx] ||
                !solid(nx, ny))
              continue;
            seen[size_t(ny) * w + nx] = 1;
            todo.push_back({nx, ny});
          }
      }
    }
  return count;
}

// The whole model drawn at half a point per pixel, so a hairline gap still counts.
int drawnPieces(const VehicleModel& m) {
  double x0, y0, x1, y1;
  m.bounds(x0, y0, x1, y1);
  const int w = int((x1 - x0) * 2) + 8, h = int((y1 - y0) * 2) + 8;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, 4, h - 4);
  cairo_scale(cr, 2, -2);
  cairo_translate(cr, -x0, -y0);
  drawVehicle(cr, m);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int count = pieces(w, h, [&](int x, int y) { return data[y * stride + x] > 128; });
  cairo_surface_destroy(surface);
  return count;
}

int picturePieces(const Picture& p) {
  cairo_surface_t* surface = renderPicture(p);
  const int count = pieces(p.width, p.height,
                           [&](int x, int y) { return testing::alphaAt(surface, x, y) > 128; });
  cairo_surface_destroy(surface);
  return count;
}

std::string nameOf(bool isCar, int number) {
  return (isCar ? "car " : "motorbike ") + std::to_string(number);
}

TEST(VehicleModels, EveryVehicleIsOneConnectedMachine) {
  for (const VehicleModel& m : vehicleModels())
    EXPECT_EQ(drawnPieces(m), 1) << nameOf(m.isCar, m.number);
}

TEST(VehicleModels, TheRepairsBodyPictureIsOnePiece) {
  for (const RepairPartRow& row : kRepairPartRows) {
    const std::string name = std::string(row.isCar ? "R_Car" : "R_Bike") +
                             std::to_string(row.number) + "_Vehicle" +
                             std::to_string(row.partNumbers[2]) + ".png";
    EXPECT_EQ(picturePieces(testing::picture(name)), 1) << name;
  }
}

}  // namespace
}  // namespace artgen
