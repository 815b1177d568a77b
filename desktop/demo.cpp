#include "desktop/demo.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "activities/players.h"
#include "desktop/activity_middles.h"
#include "app/chain_table.h"
#include "desktop/contact_sheet.h"
#include "desktop/node_points.h"
#include "desktop/screen_shots.h"
#include "engine/core/stage.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/trace.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/script/trace_events.h"
#include "engine/testing/test_driver.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

namespace fs = std::filesystem;

// A new screen's entry animations and touch lock are over by then.
constexpr double kSettleSeconds = 1.5;
// The longest a step may take to lead to the next screen (the loading screen alone takes 6 s).
constexpr double kNewScreenTimeout = 15;
// The chain has 13 screens from the title back to the vehicle selection; more means a loop.
constexpr int kMostScreens = 30;
constexpr std::string_view kPlaceholder = " placeholder";

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

class Demo {
 public:
  Demo(bw::TestDriver& driver, const DemoOptions& options) : driver_(driver), options_(options) {}

  bw::TestDriver& driver() { return driver_; }
  const DemoOptions& options() const { return options_; }

  // Taps the first shown sprite with this picture; false when there is none.
  bool tapImage(const std::string& image, const std::function<bool(const bw::Node&)>& also = {}) {
    for (bw::Node* node : driver_.findByImage(image)) {
      if (!shownOnScreen(*node) || (also && !also(*node))) continue;
      driver_.tap(worldCentre(*node));
      return true;
    }
    return false;
  }

  // Waits for an activity's next button to show, lets the panel take touches again (it switches
  // everything off for 1 s as the button comes) and taps it.
  std::string tapNextButton() {
    for (double waited = 0; waited < 5; waited += 0.1) {
      bw::Node* next = driver_.firstByTag(SettingPanel::kNextTag);
      if (next && shownOnScreen(*next)) {
        driver_.wait(1.1);
        driver_.tap(worldCentre(*next));
        return {};
      }
      driver_.wait(0.1);
    }
    return "the settings panel's next button never showed";
  }

  // The one screen after `before`, once any fade into it is over.
  bool waitForNewScreen(const bw::Scene* before) {
    for (double waited = 0; waited < kNewScreenTimeout; waited += 0.1) {
      if (driver_.runningScene() != before && !bw::Stage::instance().isInTransition()) return true;
      driver_.wait(0.1);
    }
    return false;
  }

 private:
  bw::TestDriver& driver_;
  const DemoOptions& options_;
};

// ---- What to do on each screen ------------------------------------------------------------------
// Each step acts once and returns "", or why it cannot.

std::string playTitle(Demo& demo) {
  return demo.tapImage("MainScreen_Play.png") ? "" : "no play button";
}

std::string chooseSet(Demo& demo) {
  const char* button = demo.options().car ? "LS_Main_1.png" : "LS_Main_2.png";
  return demo.tapImage(button) ? "" : std::string("no ") + button;
}

std::string pickVehicle(Demo& demo) {
  const int n = demo.options().vehicle;
  const std::string picture = demo.options().car ? "LS_Car_" + std::to_string(n) + ".png"
                                                 : "LS_Bike" + std::to_string(n) + ".png";
  // Page forward until the vehicle is the one shown; the next arrow is the unmirrored one.
  auto isNextArrow = [](const bw::Node& node) {
    const auto* sprite = dynamic_cast<const bw::Sprite*>(&node);
    return sprite && !sprite->flipX() && sprite->opacity() == 255;
  };
  for (int page = 0; page <= 11; ++page) {
    if (demo.tapImage(picture)) return {};
    if (!demo.tapImage("Setting_Next.png", isNextArrow)) break;
    demo.driver().wait(1.0);
  }
  return "vehicle " + picture + " never showed";
}

std::string waitForLoading(Demo&) { return {}; }

// An activity of the chain, built or standing in as a placeholder: its player from the table of
// players, then the settings panel's next button.
std::string playActivity(Demo& demo) {
  const PlayResult result = playRunningScreen(demo.driver());
  if (!result.finished) return "its player stopped: " + result.failure;
  return demo.tapNextButton();
}

struct ScreenStep {
  const char* screen;
  std::string (*play)(Demo&);
};

// The menus around the chain; every other screen is an activity.
const ScreenStep kSteps[] = {
    {"MainScreen", playTitle},
    {"MainLevelScreen", chooseSet},
    {"LevelScreen", pickVehicle},
    {"Loading_Screen", waitForLoading},
};

// Plays a screen's step: "" when it acted, else why the demo cannot go on from it.
std::string playScreen(Demo& demo, const std::string& screen) {
  for (const ScreenStep& step : kSteps)
    if (screen == step.screen) return step.play(demo);
  const std::string activity = endsWith(screen, kPlaceholder)
                                   ? screen.substr(0, screen.size() - kPlaceholder.size())
                                   : screen;
  if (chainStepOf(activity)) return playActivity(demo);
  return "the demo cannot play this screen";
}

bool isVehicleSelection(const std::string& screen) { return screen.rfind("LevelScreen", 0) == 0; }

// The title, the category screen and the vehicle selection come before the chain of activities.
bool isMenu(const std::string& screen) {
  return screen.rfind("MainScreen", 0) == 0 || screen == "MainLevelScreen" ||
         isVehicleSelection(screen);
}

// A shot draws into a target of the view's size made for it. The frame is drawn once before
// into the drawing's one-pixel framebuffer, which costs next to nothing, so that a new screen's
// pictures go up before that target exists, not beside it.
bool saveShot(bw::OffscreenDrawing& drawing, const std::string& file) {
  drawing.surface().makeCurrent();
  drawing.pass().drawFrame();
  return drawing.saveShot(file);
}

// Watches every frame and takes one shot of each activity at its middle.
class MiddleShots {
 public:
  MiddleShots(bw::TestDriver*& driver, bw::OffscreenDrawing* drawing, const std::string& dir,
              std::vector<std::string>& shots, const int& screens)
      : driver_(driver), drawing_(drawing), dir_(dir), shots_(shots), screens_(screens) {}

  void afterFrame() {
    if (!drawing_ || !driver_) return;
    bw::Node* layer = driver_->mainLayer();
    if (!layer || layer == taken_ || !isActivityHalfway(*layer)) return;
    taken_ = layer;
    const std::string file =
        (fs::path(dir_) / shotFileName(screens_, layer->className() + "-middle")).string();
    if (saveShot(*drawing_, file)) shots_.push_back(file);
  }

 private:
  bw::TestDriver*& driver_;
  bw::OffscreenDrawing* drawing_;
  std::string dir_;
  std::vector<std::string>& shots_;
  const int& screens_;
  const bw::Node* taken_ = nullptr;  // compared only: the layer last shot
};

// Sends the trace to a file for as long as it lives.
class TraceToFile {
 public:
  explicit TraceToFile(const fs::path& path) : out_(path, std::ios::binary | std::ios::trunc) {
    bw::setTraceSink([this](const std::string& line) { out_ << line << '\n'; });
  }
  ~TraceToFile() { bw::setTraceSink({}); }

 private:
  std::ofstream out_;
};

}  // namespace

int playDemo(const DemoOptions& options, const bw::ApplicationFactory& makeApp, std::ostream& out) {
  out << "demo: assets from " << options.assetsDir << "\n";
  std::error_code ec;
  fs::create_directories(options.shotsDir, ec);
  if (ec) {
    out << "demo: cannot make the folder " << options.shotsDir << ": " << ec.message() << "\n";
    return 1;
  }
  std::string why;
  std::unique_ptr<bw::OffscreenDrawing> drawing;
  if (options.shots) {
    // Shots draw into a target of the view's size each (captureFrame), never into the drawing's
    // own framebuffer, which therefore needs no more than a pixel.
    drawing = bw::OffscreenDrawing::create(1, 1, &why);
    if (!drawing) out << "demo: no screenshots (" << why << ")\n";
  }

  std::vector<std::string> shots;
  int screens = 0;
  bool reachedTheEnd = false;
  {
    TraceToFile trace(fs::path(options.shotsDir) / kDemoTraceFile);
    bw::TestDriver* running = nullptr;
    MiddleShots middles(running, drawing.get(), options.shotsDir, shots, screens);
    const bw::ApplicationFactory makeWatchedApp = [&] {
      bw::Stage::instance().setDrawCallback([&] {
        middles.afterFrame();
        if (options.afterFrame && drawing) options.afterFrame(*drawing);
      });
      return makeApp();
    };
    bw::TestDriver driver(makeWatchedApp, {options.screenWidth, options.screenHeight, options.seed,
                                           options.assetsDir, ""});
    running = &driver;
    for (const std::string& line : driver.logLines()) bw::traceLogLine(line);
    driver.onLogLine([](std::string_view line) { bw::traceLogLine(line); });
    driver.onSceneChange([](const std::string& name) { bw::traceScene(name); });
    driver.launch();
    Demo demo(driver, options);

    bool chainStarted = false;
    std::string ending;
    while (ending.empty()) {
      driver.wait(kSettleSeconds);
      const std::string screen = screenNameOf(driver.runningScene());
      ++screens;
      if (options.onScreen) options.onScreen(screen);
      out << "demo: screen " << screens << ": " << screen;
      const std::string file =
          (fs::path(options.shotsDir) / shotFileName(screens, screen)).string();
      if (drawing && saveShot(*drawing, file)) {
        shots.push_back(file);
        out << " (" << fs::path(file).filename().string() << ")";
      }
      out << "\n";

      if (chainStarted && isVehicleSelection(screen)) {
        ending = "demo: done: the chain came back to the vehicle selection";
        reachedTheEnd = true;
        break;
      }
      if (screens >= kMostScreens) {
        ending = "demo: stopped after " + std::to_string(screens) + " screens";
        break;
      }
      chainStarted = chainStarted || !isMenu(screen);
      const bw::Scene* before = driver.runningScene();
      if (const std::string cannot = playScreen(demo, screen); !cannot.empty()) {
        ending = "demo: stopped at " + screen + ": " + cannot;
      } else if (!demo.waitForNewScreen(before)) {
        ending = "demo: stopped at " + screen + ": the screen did not change";
      }
    }
    out << ending << "\n";
    driver.onLogLine({});
    driver.onSceneChange({});
    running = nullptr;
  }
  drawing.reset();

  if (!shots.empty()) {
    const std::string sheet = (fs::path(options.shotsDir) / kContactSheetFile).string();
    if (writeContactSheet(shots, sheet, why))
      out << "demo: contact sheet " << sheet << "\n";
    else
      out << "demo: " << why << "\n";
  }
  return reachedTheEnd ? 0 : 1;
}

}  // namespace brimwash
