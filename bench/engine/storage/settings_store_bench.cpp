// The cost of the store's disk work: a flush (write, fsync, rename, folder fsync) and an open, with
// the twenty-odd keys the game keeps. The flush should stay under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A folder for the file; BW_BENCH_DIR picks the disk to measure (default: the build tree, on the
// same kind of disk as a real writable directory, where a memory-backed /tmp would flatter).
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("BW_BENCH_DIR");
    std::string pattern =
        (fs::path(base ? base : BW_BINARY_DIR) / "bw-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~BenchFolder() { fs::remove_all(dir_); }
  std::string file() const { return (dir_ / bw::SettingsStore::kFileName).string(); }

 private:
  fs::path dir_;
};

// The game's own keys: the first-launch flags, the twelve unlocks and the host's two.
void fillGameKeys(bw::SettingsStore& store) {
  store.setBool("IsFirstTime", true);
  for (int n = 1; n <= 12; ++n) store.setBool("WatchAdLevel" + std::to_string(n), true);
  store.setBool("WatchAdShowSuccessFully", false);
  store.setFloat("AdScaleRatio", 1.0f);
  store.setBool("isAdLoaded", false);
  for (int n = 1; n <= 4; ++n) store.setString("hostKey" + std::to_string(n), "some host value");
}

void BM_FlushTwentyKeys(benchmark::State& state) {
  bw::setLogSink([](std::string_view) {});
  BenchFolder folder;
  bw::SettingsStore store;
  store.open(folder.file());
  fillGameKeys(store);
  int n = 0;
  for (auto _ : state) {
    store.setBool("WatchAdLevel3", ++n % 2 == 0);  // as the game does: one set, one flush
    if (!store.flush()) state.SkipWithError("flush failed");
  }
  bw::setLogSink({});
}
BENCHMARK(BM_FlushTwentyKeys)->Unit(benchmark::kMicrosecond);

void BM_OpenTwentyKeys(benchmark::State& state) {
  bw::setLogSink([](std::string_view) {});
  BenchFolder folder;
  {
    bw::SettingsStore store;
    store.open(folder.file());
    fillGameKeys(store);
    store.flush();
  }
  for (auto _ : state) {
    bw::SettingsStore store;
    store.open(folder.file());
    benchmark::DoNotOptimize(store.getBool("IsFirstTime"));
  }
  bw::setLogSink({});
}
BENCHMARK(BM_OpenTwentyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
