// artgen: draws the game's pictures and writes its sounds and particle files.
//   artgen OUT_DIR [--contact-sheet FILE] [--pictures-only]
//                                           everything (or the pictures only) into OUT_DIR, and
//                                           a review sheet of the pictures
//   artgen --propose-jigsaw                 prints jigsaw table rows worked out from the models
//   artgen --propose-wash                   prints the wash's two tables worked out from the models
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/jigsaw_art.h"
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

int main(int argc, char** argv) {
  std::string outDir, sheet;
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
    } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc) {
      sheet = argv[++i];
    } else if (outDir.empty() && argv[i][0] != '-') {
      outDir = argv[i];
    } else {
      std::fprintf(stderr, "usage: artgen OUT_DIR [--contact-sheet FILE] [--pictures-only] | artgen --propose-jigsaw | artgen --propose-wash\n");
      return 2;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: artgen OUT_DIR [--contact-sheet FILE] [--pictures-only] | artgen --propose-jigsaw | artgen --propose-wash\n");
    return 2;
  }
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  int failures = artgen::writePictures(outDir, threads);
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
