#include "engine/platform/headless_platform.h"

#include "engine/audio/audio.h"
#include "engine/core/stage.h"
#include "engine/core/files.h"
#include "engine/core/trace.h"
#include "engine/storage/settings_store.h"

namespace bw {

HeadlessPlatform::HeadlessPlatform(const HeadlessConfig& config) {
  Stage& stage = Stage::instance();
  stage.reset();
  stage.setViewSize(float(config.viewWidth), float(config.viewHeight));
  setAssetDirs(config.assetsDir.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{config.assetsDir});
  setWritableDir(config.dataDir);

  Audio& audio = Audio::shared();
  audio.reset();
  audio.setPathResolver([](const std::string& file) {
    std::string path = fullPathForAsset(file);
    return path.empty() ? file : path;
  });

  SettingsStore& store = SettingsStore::shared();
  store.reset();
  store.open(writableDir() + SettingsStore::kFileName);

  // The engine sets the trace time from its own frame count; the hook puts script time back,
  // so events of a frame after a stay in the background carry the script's time.
  stage.setFrameHook([this](double) { setClock(); });
  setClock();
}

HeadlessPlatform::~HeadlessPlatform() {
  Stage::instance().reset();
  Audio::shared().reset();
  SettingsStore::shared().reset();
  setAssetDirs({});
  setWritableDir({});
  setTraceTime(0);
}

double HeadlessPlatform::seconds() const { return double(frames_) * kFrameSeconds; }

void HeadlessPlatform::setClock() {
  setTraceTime(seconds());
  Audio::shared().setTime(seconds());
}

void HeadlessPlatform::advanceFrames(uint64_t n) {
  Stage& stage = Stage::instance();
  for (uint64_t i = 0; i < n; ++i) {
    ++frames_;
    setClock();
    if (stage.isFrameLoopRunning()) {
      stage.advance(kFrameSeconds);
      ++engineFrames_;
    }
    if (afterFrame_) afterFrame_();
  }
}

}  // namespace bw
