/*
 * Builds the list of pictures once, then renders and writes it on several threads. The list takes
 * the shell's and the web page's pictures first, then walks the chain, taking each screen's set
 * from a table or a placeholder where there is none. The writing threads share that finished list
 * and draw the next unclaimed entry until none is left.
 */
#include "tools/artgen/pictures.h"

#include "tools/artgen/picture_file.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace artgen {
namespace {

// One row for each step of the chain, in its order; a screen not built yet has no set (null)
// and gets its placeholder's picture. The vehicle selection's set is the menus' own: the title,
// the category screen, the selection, the loading screen and the settings panel.
constexpr ScreenPictures kScreenPictures[] = {
    {"LevelScreen", addMenuPictures},       {"JIgSaw", addJigsawPictures},
    {"Repairing", addRepairScreenPictures}, {"Cleaning", addWashPictures},
    {"PetrolView", addFuelPictures},        {"V1Tracing", addTracingPictures},
    {"RacingView", addRacingPictures},
};
// picturesOf uses a step's index as the row number, so a row out of order would give a screen
// another screen's pictures.
static_assert(brimwash::followsChain(kScreenPictures),
              "one picture set for each step of the chain, in order");

}  // namespace

// The repair's set: its screen and its three close-ups.
void addRepairScreenPictures(std::vector<Picture>& out) {
  addRepairPictures(out);
  addRepairPopupPictures(out);
}

std::span<const ScreenPictures> screenPictureSets() { return kScreenPictures; }

// Null both for a name that is not in the chain and for a row without a set.
const ScreenPictures* picturesOf(std::string_view screen) {
  const brimwash::ChainStep* step = brimwash::chainStepOf(screen);
  if (!step || !kScreenPictures[step->index].add) return nullptr;
  return &kScreenPictures[step->index];
}

const std::vector<Picture>& pictureList() {
  // Built on the first call and constant afterwards, so the threads can read it without a lock.
  static const std::vector<Picture> list = [] {
    std::vector<Picture> out;
    addShellPictures(out);
    addWebPictures(out);
    for (const brimwash::ChainStep& step : brimwash::kChain) {
      if (const ScreenPictures* set = picturesOf(step.screen))
        set->add(out);
      else
        out.push_back(placeholderPicture(step));
    }
    return out;
  }();
  return list;
}

// May run on several threads at once, so a draw function must not change shared state unguarded.
cairo_surface_t* renderPicture(const Picture& p) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  p.draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

int writePictures(const std::string& outDir, unsigned threads,
                  std::vector<PictureFileReport>* reports) {
  const std::vector<Picture>& list = pictureList();
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // Asks for the folder itself, so one that already existed passes too.
  if (!std::filesystem::is_directory(outDir, ec)) {
    std::fprintf(stderr, "artgen: cannot make the folder %s\n", outDir.c_str());
    return int(list.size());
  }
  // Sized before the threads start, so each fills its own element and nothing moves.
  if (reports) reports->assign(list.size(), {});
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread only.
    for (size_t i = next++; i < list.size(); i = next++) {
      cairo_surface_t* surface = renderPicture(list[i]);
      const std::string path = outDir + "/" + list[i].name;
      PictureFileReport* report = reports ? &(*reports)[i] : nullptr;
      if (!writePictureFile(surface, path, list[i].fullColour, report, reports != nullptr)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        ++failures;
      }
      cairo_surface_destroy(surface);
    }
  };
  std::vector<std::thread> pool;
  // The calling thread works too: 4 threads start 3 more, and 0 or 1 start none.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return failures;
}

}  // namespace artgen
