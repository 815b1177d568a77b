// Playing in the page: the writable folder is the browser's IndexedDB (emscripten's IDBFS), read
// in before the game launches and written back after every flush of the settings store, so what
// a child unlocked is still unlocked after a reload. The game then runs on the web platform with
// the desktop host's stand-in for ads and rewards, whose rewards arrive from the frame loop.
// With ?trace in the page's address the playing game's trace is handed to the page, line by line.
#include "web/page_launch.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/headless_host.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/web_platform.h"
#include "engine/storage/settings_store.h"
#include "web/page_packs.h"

namespace {

constexpr const char* kStorageMount = "/brimwash-data";
constexpr const char* kWritableDir = "/brimwash-data/";

std::unique_ptr<bw::WebPlatform> game;

// Whether the page asked for the playing game's trace (?trace).
// clang-format off
EM_JS(bool, pageWantsTrace, (), { return new URLSearchParams(location.search).has("trace"); });
// clang-format on

// clang-format off
EM_JS(void, handTraceLine, (const char* line), { Module.brimwashTraceLine(UTF8ToString(line)); });
// clang-format on

// clang-format off
EM_JS(void, handStartFailure, (const char* why), { Module.brimwashFailed(UTF8ToString(why)); });
// clang-format on

// Mounts the browser's storage at the writable folder and reads it in, then launches.
// clang-format off
EM_JS(void, mountStorageThenLaunch, (const char* dir), {
  var path = UTF8ToString(dir);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(error) {
    if (error) console.log("web: the storage of the browser cannot be read: " + error);
    Module._bwWebLaunch();
  });
});
// clang-format on

// Writes the writable folder back to the browser's storage. Flushes come in bursts (a launch
// flushes several times): one write at a time, and one more after it when flushes came meanwhile.
// Module.bwStorageBusy() says whether a write is still to finish (the test waits for it).
// clang-format off
EM_JS(void, syncStorageOut, (), {
  if (!Module.bwSyncOut) {
    var running = false, again = false;
    Module.bwStorageBusy = function() { return running || again; };
    Module.bwSyncOut = function() {
      if (running) {
        again = true;
        return;
      }
      running = true;
      FS.syncfs(false, function(error) {
        if (error) console.log("web: the storage of the browser cannot be written: " + error);
        running = false;
        if (again) {
          again = false;
          Module.bwSyncOut();
        }
      });
    };
  }
  Module.bwSyncOut();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bwWebLaunch() {
  installPagePacks();  // the title's pack is here; the others come when the game asks
  if (pageWantsTrace())
    bw::setTraceSink([](const std::string& line) { handTraceLine(line.c_str()); });
  bw::SettingsStore::shared().setAfterFlush(syncStorageOut);
  bw::WebConfig config;
  config.assetsDir = brimwash::kPageAssetsDir;
  config.writableDir = kWritableDir;
  game = std::make_unique<bw::WebPlatform>(brimwash::makeGameWithHeadlessHost, config);
  std::string why;
  if (!game->start(why)) {
    bw::log("web: the game cannot start: " + why);
    handStartFailure(why.c_str());
    game.reset();
  }
}

namespace brimwash {

void launchPage() { mountStorageThenLaunch(kStorageMount); }

}  // namespace brimwash
