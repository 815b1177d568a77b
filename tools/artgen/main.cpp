// artgen: draws the game's pictures and writes its sounds and particle files.
//   artgen OUT_DIR [--contact-sheet FILE] [--pictures-only] [--picture-report FILE]
//                                           everything (or the pictures only) into OUT_DIR, a
//                                           review sheet of the pictures, and a table of how
//                                           each picture file was written
//   artgen --propose-jigsaw                 prints jigsaw table rows worked out from the models
//   artgen --propose-wash                   prints the wash's two tables worked out from the models
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/jigsaw_art.h"
#include "tools/artgen/picture_file.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/wash_art.h"

#if __has_include("tools/artgen/sound/sounds.h")
#include "tools/artgen/sound/sounds.h"
#define ARTGEN_HAS_SOUNDS 1
#endif
#if __has_include("tools/artgen/particles/particle_files.h")
#include "tools/artgen/particles/particle_files.h"
#define ARTGEN_HAS_PARTICLES 1
#endif

namespace {

constexpr const char* kUsage =
    "usage: artgen OUT_DIR [--contact-sheet FILE] [--pictures-only] [--picture-report FILE] | "
    "artgen --propose-jigsaw | artgen --propose-wash\n";

// One line a picture (name, how it was written, palette entries, error, bytes, full-colour
// bytes), then the totals, as tab-separated columns.
bool writePictureReport(const std::string& path,
                        const std::vector<artgen::PictureFileReport>& reports) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  std::fprintf(out, "picture\tfile\tcolours\terror\tbytes\tfull-colour bytes\n");
  size_t bytes = 0, fullColour = 0, palettes = 0;
  const auto& list = artgen::pictureList();
  for (size_t i = 0; i < reports.size(); ++i) {
    const artgen::PictureFileReport& r = reports[i];
    const char* kind = r.exact ? "exact palette" : r.palette ? "palette" : "full colour";
    std::fprintf(out, "%s\t%s\t%d\t%.3f\t%zu\t%zu\n", list[i].name.c_str(), kind, r.colours,
                 r.error, r.bytes, r.fullColourBytes);
    bytes += r.bytes, fullColour += r.fullColourBytes, palettes += r.palette;
  }
  std::fprintf(out, "all %zu\t%zu with a palette\t\t\t%zu\t%zu\n", reports.size(), palettes, bytes,
               fullColour);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, sheet, report;
  bool picturesOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--propose-jigsaw") == 0) {
      artgen::proposeJigsawRows(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--propose-wash") == 0) {
      artgen::proposeWashRows(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--pictures-only") == 0) {
      picturesOnly = true;
    } else if (std::strcmp(argv[i], "--picture-report") == 0 && i + 1 < argc) {
      report = argv[++i];
    } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
      sheet = argv[++i];
    } else if (outDir.empty() && argv[i][0] != '-') {
      outDir = argv[i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (outDir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<artgen::PictureFileReport> reports;
  int failures = artgen::writePictures(outDir, threads, report.empty() ? nullptr : &reports);
  if (!report.empty() && !writePictureReport(report, reports)) {
    std::fprintf(stderr, "artgen: cannot write %s\n", report.c_str());
    ++failures;
  }
  if (!picturesOnly) {
#ifdef ARTGEN_HAS_SOUNDS
    artgen::writeSounds(outDir);
#endif
#ifdef ARTGEN_HAS_PARTICLES
    artgen::writeParticleFiles(outDir);
#endif
  }
  if (!sheet.empty() && !artgen::writeContactSheet(outDir, sheet)) ++failures;
  artgen::releaseFontCaches();
  return failures == 0 ? 0 : 1;
}
