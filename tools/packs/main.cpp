// packplan OUT_FILE: writes which pack each generated file goes in (pack_plan.h), as JSON, for
// the web build to pack the assets by.
#include <cstdio>
#include <string>

#include "tools/packs/pack_plan.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: packplan OUT_FILE\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  const std::string json = brimwash::assetPacksJson();
  const bool ok = out && std::fputs(json.c_str(), out) >= 0;
  if (out && std::fclose(out) != 0) return 1;
  if (!ok) std::fprintf(stderr, "packplan: cannot write %s\n", argv[1]);
  return ok ? 0 : 1;
}
