/*
 * Learns which pictures a screen loads by listening to the texture store's requests. Between
 * beginScreenPictures and nameScreenPictures the names collect in a nameless list, which is then
 * merged into the list for that screen and vehicle; later requests go straight to that list.
 * prefetchScreen hands the learnt names to the picture loader. All of it shares one Recorder,
 * which starts afresh when the store's generation changes.
 */
#include "app/screen_pictures.h"

#include <map>
#include <set>

#include "app/globals.h"
#include "engine/core/texture.h"
#include "engine/render/picture_loader.h"

namespace brimwash {
namespace {

// The vector keeps the order of first requests and the set drops repeats: adding a, b, a leaves
// names as a, b.
struct PictureList {
  std::vector<std::string> names;
  std::set<std::string> known;
  void add(const std::string& name) {
    if (known.insert(name).second) names.push_back(name);
  }
};

struct Recorder {
  std::map<std::string, PictureList> screens;  // by screenKey
  PictureList making;                          // the screen being made
  // Points into `screens`; a std::map keeps its entries in place as others are added, so only
  // clearing the map invalidates this, and follow() resets both together.
  PictureList* running = nullptr;              // the list of the screen made last
  bool makingScreen = false;
  bool paused = false;
  uint64_t storeGeneration = ~0ull;

  // A fresh engine starts with nothing learnt.
  void follow() {
    bw::TextureStore& store = bw::TextureStore::instance();
    if (store.generation() == storeGeneration) return;
    storeGeneration = store.generation();
    store.setRequestListener([this](const std::string& name) { heard(name); });
    screens.clear();
    making = {};
    running = nullptr;
    makingScreen = false;
  }
  // Creation takes precedence: while a new screen is being made, its requests do not land in the
  // list of the one still running.
  void heard(const std::string& name) {
    if (paused || storeGeneration != bw::TextureStore::instance().generation()) return;
    if (makingScreen)
      making.add(name);
    else if (running != nullptr)
      running->add(name);
  }
};

Recorder& recorder() {
  static Recorder instance;
  return instance;
}

// Car 3 and bike 3 get separate lists: "MainScreen car 3" and "MainScreen bike 3".
std::string screenKey(const std::string& screen, VehicleKey vehicle) {
  return screen + (vehicle.isCar ? " car " : " bike ") + std::to_string(vehicle.number);
}

}  // namespace

VehicleKey chosenVehicle() { return {isCarLevelScreen, isCarLevelScreen ? WhichCar : WhichBike}; }

void beginScreenPictures() {
  Recorder& r = recorder();
  r.follow();
  r.making = {};
  r.makingScreen = true;
}

// Merges instead of replacing, so a repeat visit keeps the earlier names and appends only new
// ones.
void nameScreenPictures(const std::string& screen) {
  Recorder& r = recorder();
  r.follow();
  PictureList& list = r.screens[screenKey(screen, chosenVehicle())];
  for (const std::string& name : r.making.names) list.add(name);
  r.making = {};
  r.makingScreen = false;
  r.running = &list;
}

std::vector<std::string> screenPictures(const std::string& screen, VehicleKey vehicle) {
  Recorder& r = recorder();
  r.follow();
  auto it = r.screens.find(screenKey(screen, vehicle));
  return it == r.screens.end() ? std::vector<std::string>{} : it->second.names;
}

void prefetchScreen(const std::string& screen, const std::vector<std::string>& fromTables,
                    const std::vector<std::string>& alsoKeep, VehicleKey vehicle) {
  Recorder& r = recorder();
  std::vector<std::string> names = alsoKeep;
  const std::vector<std::string> learnt = screenPictures(screen, vehicle);
  // The learnt list replaces the tables' list, with no merging: alsoKeep {x}, learnt {a, b} and
  // tables {a, c} give x, a, b.
  const std::vector<std::string>& screens = learnt.empty() ? fromTables : learnt;  // a first visit
  names.insert(names.end(), screens.begin(), screens.end());
  r.paused = true;  // the loader's own look-ups are no screen's loads
  bw::PictureLoader::instance().prefetch(screen, names);
  r.paused = false;
}

}  // namespace brimwash
