#include "tools/artgen/pictures.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace artgen {

const std::vector<Picture>& pictureList() {
  static const std::vector<Picture> list = [] {
    std::vector<Picture> out;
    addShellPictures(out);
    addMenuPictures(out);
    addJigsawPictures(out);
    addRepairPictures(out);
    addRepairPopupPictures(out);
    addWashPictures(out);
    addRacingPictures(out);
    return out;
  }();
  return list;
}

cairo_surface_t* renderPicture(const Picture& p) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  p.draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

int writePictures(const std::string& outDir, unsigned threads) {
  const std::vector<Picture>& list = pictureList();
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (!std::filesystem::is_directory(outDir, ec)) {
    std::fprintf(stderr, "artgen: cannot make the folder %s\n", outDir.c_str());
    return int(list.size());
  }
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  auto work = [&] {
    for (size_t i = next++; i < list.size(); i = next++) {
      cairo_surface_t* surface = renderPicture(list[i]);
      const std::string path = outDir + "/" + list[i].name;
      if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        ++failures;
      }
      cairo_surface_destroy(surface);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return failures;
}

}  // namespace artgen
