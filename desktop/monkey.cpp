#include "desktop/monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "activities/fuel/petrol_view.h"
#include "activities/jigsaw/jig_saw.h"
#include "activities/players.h"
#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "activities/repair/repairing.h"
#include "activities/wash/cleaning.h"
#include "app/chain_table.h"
#include "app/globals.h"
#include "desktop/app_entry.h"
#include "desktop/node_points.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/script/command_table.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/progress_bar.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

// ---- Every frame ----------------------------------------------------------------------------------

// The game's own screens: the menus around the chain and the chain's steps, built or not.
const std::set<std::string>& gameScreens() {
  static const std::set<std::string> screens = [] {
    std::set<std::string> s = {"MainScreen", "MainLevelScreen", "Loading_Screen",
                               "PlaceholderScreen"};
    for (const ChainStep& step : kChain) s.insert(step.screen);
    return s;
  }();
  return screens;
}

// The null renderer, noting which textures the frame's quads use (those drawn into a render
// texture's target are the picture's business, not the frame's).
class NotingRenderer : public bw::NullRenderer {
 public:
  void beginFrame(int w, int h, const bw::RenderRect& world) override {
    drawn.clear();
    NullRenderer::beginFrame(w, h, world);
  }
  void drawQuad(const bw::Quad& quad, bw::TextureId texture, bw::BlendState blend) override {
    if (targetDepth_ == 0) drawn.insert(texture);
    NullRenderer::drawQuad(quad, texture, blend);
  }
  bw::TargetId createTarget(int width, int height) override {
    const bw::TargetId target = NullRenderer::createTarget(width, height);
    if (target) targetTextures.insert(targetTexture(target));
    return target;
  }
  void beginTarget(bw::TargetId target, const bw::RenderRect& world) override {
    ++targetDepth_;
    NullRenderer::beginTarget(target, world);
  }
  void endTarget() override {
    --targetDepth_;
    NullRenderer::endTarget();
  }

  std::set<bw::TextureId> drawn;
  std::set<bw::TextureId> targetTextures;

 private:
  int targetDepth_ = 0;
};

// What one frame may show: the textures of the running tree's sprites, progress bars and
// particle systems, the plain texture, and render textures' pictures while one is in the tree.
void shownTextures(bw::DrawPass& pass, const bw::Node& node, std::set<bw::TextureId>& out,
                   bool& hasRenderTexture) {
  bw::Texture* texture = nullptr;
  if (auto* sprite = dynamic_cast<const bw::Sprite*>(&node)) texture = sprite->texture();
  if (auto* bar = dynamic_cast<const bw::ProgressBar*>(&node); bar && bar->sprite())
    texture = bar->sprite()->texture();
  if (auto* particles = dynamic_cast<const bw::ParticleSystem*>(&node))
    texture = particles->texture();
  if (texture)
    if (std::optional<bw::TextureId> id = pass.textureFor(*texture)) out.insert(*id);
  if (dynamic_cast<const bw::RenderTexture*>(&node)) hasRenderTexture = true;
  for (const auto& child : node.children()) shownTextures(pass, *child, out, hasRenderTexture);
}

class FrameChecks {
 public:
  explicit FrameChecks(uint64_t drawEvery) : pass_(renderer_), drawEvery_(drawEvery) {
    pass_.makeActive();
  }

  // Runs after every engine frame; the first fault is kept.
  void afterFrame() {
    ++frames_;
    if (!fault_.empty()) return;
    const bw::Scene* scene = bw::Stage::instance().runningScene();
    if (!scene) return fail("no running scene");
    int screens = 0;
    for (const auto& child : scene->children())
      if (gameScreens().count(child->className())) ++screens;
    if (screens != 1)
      return fail(std::to_string(screens) + " of the game's screens in the running scene");
    if (frames_ % drawEvery_ == 0) checkDrawing(*scene);
  }

  const std::string& fault() const { return fault_; }
  uint64_t frames() const { return frames_; }
  uint64_t quadsDrawn() const { return quads_; }

 private:
  // The textures the tree shows are gathered afresh when the frame draws one not gathered yet,
  // and every kRegatherFrames frames in any case, so a picture whose node has left the tree is
  // caught within that many frames if it is still drawn (gathering every frame would cost the
  // monkey most of its speed).
  static constexpr uint64_t kRegatherFrames = 30;

  void checkDrawing(const bw::Scene& scene) {
    pass_.drawFrame();
    quads_ += uint64_t(renderer_.stats().quads);
    const bool stale = frames_ - gatheredAt_ >= kRegatherFrames || &scene != gatheredFor_;
    if (stale || !allDrawnShown()) {
      shown_ = {bw::kPlainTexture};
      hasRenderTexture_ = false;
      shownTextures(pass_, scene, shown_, hasRenderTexture_);
      gatheredAt_ = frames_;
      gatheredFor_ = &scene;
    }
    for (bw::TextureId texture : renderer_.drawn)
      if (!isShown(texture))
        return fail("a picture drawn that no node of the running tree shows (texture " +
                    std::to_string(texture) + ")");
  }
  bool isShown(bw::TextureId texture) const {
    return shown_.count(texture) || (hasRenderTexture_ && renderer_.targetTextures.count(texture));
  }
  bool allDrawnShown() const {
    for (bw::TextureId texture : renderer_.drawn)
      if (!isShown(texture)) return false;
    return true;
  }
  void fail(const std::string& why) {
    if (fault_.empty()) fault_ = why;
  }

  NotingRenderer renderer_;
  bw::DrawPass pass_;
  std::string fault_;
  uint64_t drawEvery_;
  uint64_t frames_ = 0;
  uint64_t quads_ = 0;
  std::set<bw::TextureId> shown_;
  bool hasRenderTexture_ = false;
  uint64_t gatheredAt_ = 0;
  const bw::Scene* gatheredFor_ = nullptr;  // compared only, never followed
};

// ---- What is held -----------------------------------------------------------------------------

template <typename T>
T* layerOf(bw::TestDriver& driver, const char* className) {
  return static_cast<T*>(driver.firstByClass(className));
}

// The piece, tool, cable or pump the running screen holds, or "" when none.
std::string heldThing(bw::TestDriver& driver) {
  const std::string screen = driver.sceneName();
  if (screen == "JIgSaw" && layerOf<JIgSaw>(driver, "JIgSaw")->selectedPiece != -1)
    return "a jigsaw piece";
  if (screen == "Repairing") {
    if (layerOf<Repairing>(driver, "Repairing")->isToolHeld) return "a repair tool";
    if (auto* p = layerOf<BatteryPopup>(driver, "BatteryPopup"); p && p->isWireHeld)
      return "a battery cable";
    if (auto* p = layerOf<BonetPopup>(driver, "BonetPopup"); p && p->isToolHeld)
      return "the bonnet's tool";
    if (auto* p = layerOf<BulbPopup>(driver, "BulbPopup"); p && p->isToolHeld) return "a bulb";
  }
  if (screen == "Cleaning" && layerOf<Cleaning>(driver, "Cleaning")->isToolHeld)
    return "a wash tool";
  if (screen == "PetrolView" && layerOf<PetrolView>(driver, "PetrolView")->isDragging)
    return "the nozzle or hose";
  return {};
}

// ---- The monkey -------------------------------------------------------------------------------

void collectShownSprites(bw::Node& node, std::vector<bw::Node*>& out) {
  if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0) return;
  if (dynamic_cast<bw::Sprite*>(&node) && node.opacity() > 0) out.push_back(&node);
  for (const auto& child : node.children()) collectShownSprites(*child, out);
}

class Monkey {
 public:
  Monkey(const MonkeyOptions& options, const bw::ApplicationFactory& makeApp, std::ostream& out)
      : options_(options),
        out_(out),
        random_(options.seed),
        checks_(options.drawCheckEvery),
        driver_(
            [this, makeApp] {
              bw::Stage::instance().setDrawCallback([this] { checks_.afterFrame(); });
              return makeApp();
            },
            {options.screenWidth, options.screenHeight, options.seed, options.assetsDir, ""}),
        context_{driver_, run_} {
    run_.assetsDir = options.assetsDir;
    table_ = bw::builtinCommands();
    addAppScriptCommands(table_);
    const bw::Size visible = visibleSizeOf(options);
    width_ = visible.width;
    height_ = visible.height;
  }

  int run() {
    replay_.open(options_.replayPath, std::ios::binary | std::ios::trunc);
    if (!replay_) {
      out_ << "monkey: cannot write the replay " << options_.replayPath << "\n";
      return 1;
    }
    replay_ << "# brimwash --monkey " << options_.events << " --seed " << options_.seed
            << " --screen " << options_.screenWidth << "x" << options_.screenHeight << "\n"
            << "screen " << options_.screenWidth << " " << options_.screenHeight << "\nseed "
            << options_.seed << "\nlaunch\n"
            << std::flush;
    lines_ = 4;
    if (!replay_) replayFailedLine_ = 1;
    driver_.onSceneChange([this](const std::string& name) { noteScene(name); });
    const auto start = std::chrono::steady_clock::now();
    driver_.launch();
    uint64_t event = 0;
    for (; event < options_.events && fault_.empty(); ++event) {
      act();
      if (fault_.empty() && !checks_.fault().empty()) fault_ = checks_.fault(), faultLine_ = lines_;
      screensSeen_.insert(driver_.sceneName());
    }
    if (fault_.empty()) settle();  // the last word: nothing held at the end either
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    replay_.flush();
    report(event, seconds);
    return fault_.empty() && replay_ ? 0 : 1;
  }

 private:
  static bw::Size visibleSizeOf(const MonkeyOptions& o) {
    // The design area fitted by height (wider surfaces) or by width (taller ones).
    const double aspect = double(o.screenWidth) / o.screenHeight;
    if (aspect >= 1300.0 / 768.0) return {float(768 * aspect), 768};
    return {1300, float(1300 / aspect)};
  }

  // Which set each chain was started with, and how many came back to the vehicle selection.
  void noteScene(const std::string& name) {
    if (name == chainSceneName(1) && lastScene_ == "LevelScreen")
      ++chainsStarted_[isCarLevelScreen ? "cars" : "motorbikes"];
    if (name == "LevelScreen" && lastScene_ == "Loading_Screen") ++chainsFinished_;
    lastScene_ = name;
    touchedSinceScene_ = false;
  }

  // ---- Choosing what to do ----

  void act() {
    if (paused_ && chance(20)) return host("resume");
    // A fresh activity is often handed to its player at once, so the chain moves on.
    if (!touchedSinceScene_ && playerFor(driver_.sceneName()) && chance(40)) return solve();
    const int kind = int(random_() % 1000);
    if (kind < 330) return tap(anywhere(), finger());
    if (kind < 520) return tapSomethingShown();
    if (kind < 640) return drag();
    if (kind < 680) return longPress();
    if (kind < 720) return fingers(2);
    if (kind < 740) return fingers(3);
    if (kind < 760) return cancelled();
    if (kind < 790) return line("back");
    if (kind < 805) return backgroundAndBack();
    if (kind < 830) return hostCallback();
    if (kind < 880) return solve();
    if (kind < 930) return tapNext();
    if (kind < 945) return settle();
    return wait(int(random_() % 90));
  }

  bool chance(int inHundred) { return int(random_() % 100) < inHundred; }
  int finger() { return chance(80) ? 0 : int(random_() % 5); }
  bw::Vec2 anywhere() {
    return {std::uniform_real_distribution<float>(-20, width_ + 20)(random_),
            std::uniform_real_distribution<float>(-20, height_ + 20)(random_)};
  }
  bw::Vec2 near(bw::Vec2 p, float by) {
    std::uniform_real_distribution<float> d(-by, by);
    return {p.x + d(random_), p.y + d(random_)};
  }

  void tap(bw::Vec2 p, int f) { line("tap " + xy(p) + " " + std::to_string(f)); }

  // Children aim at what they see: a shown picture, at random.
  void tapSomethingShown() {
    std::vector<bw::Node*> sprites;
    if (bw::Scene* scene = driver_.runningScene()) collectShownSprites(*scene, sprites);
    if (sprites.empty()) return tap(anywhere(), 0);
    tap(near(worldCentre(*sprites[random_() % sprites.size()]), 10), 0);
  }

  void drag() {
    bw::Vec2 from = anywhere();
    std::vector<bw::Node*> sprites;
    if (bw::Scene* scene = driver_.runningScene()) collectShownSprites(*scene, sprites);
    if (!sprites.empty() && chance(60)) from = worldCentre(*sprites[random_() % sprites.size()]);
    const int frames = 1 + int(random_() % 60);
    line("drag " + xy(from) + " " + xy(anywhere()) + " " + seconds(frames) + " " +
         std::to_string(finger()));
  }

  void longPress() {
    const bw::Vec2 at = anywhere();
    line("down " + xy(at));
    wait(30 + int(random_() % 60));
    if (chance(50)) line("move " + xy(near(at, 5)));
    line("up " + xy(at));
  }

  // Two or three fingers at once: down one after another, wandering, up in any order.
  void fingers(int n) {
    std::vector<bw::Vec2> at;
    for (int f = 0; f < n; ++f) {
      at.push_back(anywhere());
      line("down " + xy(at[size_t(f)]) + " " + std::to_string(f));
      if (chance(50)) wait(1 + int(random_() % 4));
    }
    for (int step = int(random_() % 8); step > 0; --step) {
      const int f = int(random_() % uint32_t(n));
      at[size_t(f)] = near(at[size_t(f)], 80);
      line("move " + xy(at[size_t(f)]) + " " + std::to_string(f));
      wait(1 + int(random_() % 3));
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int f = 0; f < n; ++f) order[size_t(f)] = f;
    std::shuffle(order.begin(), order.end(), random_);
    for (int f : order) line("up " + xy(at[size_t(f)]) + " " + std::to_string(f));
  }

  // The system takes a touch back: a cancel, or the app leaving the screen mid-drag.
  void cancelled() {
    const bw::Vec2 at = anywhere();
    line("down " + xy(at));
    wait(1 + int(random_() % 20));
    line("move " + xy(near(at, 60)));
    if (chance(50)) {
      line("cancel " + xy(at));
    } else {
      line("background");
      line("wait " + seconds(int(random_() % 60)));
      line("foreground");
    }
  }

  void backgroundAndBack() {
    line("background");
    line("wait " + seconds(int(random_() % 120)));
    line("foreground");
  }

  void hostCallback() {
    static const char* const kCallbacks[] = {"reward-earned", "reward-loaded", "reward-failed",
                                             "pause"};
    const char* callback = kCallbacks[random_() % std::size(kCallbacks)];
    if (chance(15))
      return host("reward-purchased " + watchAdLevelKey(1 + int(random_() % kUnlockFlagCount)));
    host(callback);
  }
  void host(const std::string& what) {
    if (what == "pause") paused_ = true;
    if (what == "resume") paused_ = false;
    line("host " + what);
  }

  // Lets the running screen's player finish it: wherever the monkey left it, it must get there.
  void solve() {
    if (!playerFor(driver_.sceneName())) return tap(anywhere(), 0);
    if (paused_) host("resume");
    line("wait 1");  // the monkey's last touch may have started a lock, or left the screen
    if (!playerFor(driver_.sceneName())) return;
    if (nextButtonShown()) return tapNext();  // finished already: nothing for a player to do
    if (!touchedSinceScene_) {
      ++solves_;
      line("solve");
      touchedSinceScene_ = true;  // a finished activity is no fresh one
      return;
    }
    // Mid-activity: whether the player can take over from the monkey's state. Players are
    // written for an activity from its start, so one that cannot is counted, not a fault; the
    // replay up to that line is the reproducer.
    ++resumes_;
    const size_t logBefore = driver_.logLines().size();
    line("try-solve");
    const auto& log = driver_.logLines();
    for (size_t i = logBefore; i < log.size(); ++i) {
      if (!log[i].starts_with("try-solve: ")) continue;
      ++resumeReasons_[lastScene_ + ": " + log[i].substr(11)];
      if (resumeFailures_++ == 0)
        firstResumeFailure_ = "line " + std::to_string(lines_) + ": " + lastScene_ + ": " +
                              log[i].substr(11);
    }
  }

  bool nextButtonShown() const {
    const bw::Node* next = driver_.firstByTag(SettingPanel::kNextTag);
    return next && shownOnScreen(*next);
  }

  void tapNext() {
    if (!nextButtonShown()) return wait(int(random_() % 30));
    wait(66);  // the panel takes touches again a second after its button comes
    // Looked up again: the wait may have ended the screen, and its button with it.
    if (!nextButtonShown()) return;
    tap(worldCentre(*driver_.firstByTag(SettingPanel::kNextTag)), 0);
  }

  // Every finger is up: once the locks have passed, a tap ends any hold that a cancel left (the
  // next finger carries it on), and then nothing may be held.
  void settle() {
    if (paused_) host("resume");
    for (int attempt = 0; attempt < 2; ++attempt) {
      line("wait 3");
      tap({1, 1}, 0);
      line("wait 0.5");
      if (!fault_.empty()) return;
      if (heldThing(driver_).empty()) {
        ++settles_;
        return;
      }
    }
    fault_ = heldThing(driver_) + " is held with every finger up";
    faultLine_ = lines_;
  }

  void wait(int frames) { line("wait " + seconds(frames)); }

  // ---- Running and recording ----

  static std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }
  static std::string xy(bw::Vec2 p) { return number(p.x) + " " + number(p.y); }
  static std::string seconds(int frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", frames / 60.0);
    return text;
  }

  // Writes one line to the replay and runs it through its command, as the replay will.
  void line(const std::string& text) {
    if (!fault_.empty()) return;
    replay_ << text << "\n" << std::flush;  // kept up to the last line, should the game crash
    ++lines_;
    if (!replay_ && replayFailedLine_ == 0) replayFailedLine_ = lines_;
    std::vector<std::string> words;
    std::string error;
    bw::splitScriptLine(text, words, error);
    const bw::CommandSpec* definition = table_.find(words[0]);
    bw::ScriptCommand command;
    command.line = int(lines_);
    command.name = words[0];
    command.run = definition->run;
    for (size_t i = 1; i < words.size(); ++i) {
      bw::ScriptArg arg;
      arg.text = words[i];
      arg.number = std::strtod(words[i].c_str(), nullptr);
      arg.whole = std::strtoull(words[i].c_str(), nullptr, 10);
      command.args.push_back(arg);
    }
    ++commands_[command.name];
    // Before it runs: a touch that opens a new screen leaves that one untouched.
    if (command.name != "wait" && command.name != "solve" && command.name != "try-solve")
      touchedSinceScene_ = true;
    if (std::string why = command.run(context_, command); !why.empty())
      fault_ = "`" + text + "` failed: " + why;
    else if (!checks_.fault().empty())
      fault_ = checks_.fault();
    if (!fault_.empty()) faultLine_ = lines_;
  }

  void report(uint64_t events, double seconds) {
    out_ << "monkey: " << events << " events in " << number(seconds) << " s ("
         << uint64_t(double(events) / seconds) << " events/s), seed " << options_.seed
         << ", screen " << options_.screenWidth << "x" << options_.screenHeight << "\n";
    out_ << "monkey: checked " << checks_.frames() << " frames (" << number(driver_.time())
         << " s of game time): one game screen running in each, and nothing drawn outside the "
            "tree in "
         << (options_.drawCheckEvery == 1
                 ? std::string("each")
                 : "every " + std::to_string(options_.drawCheckEvery) + "th")
         << "; nothing held at " << settles_ << " settles; " << solves_
         << " players finished the running screen\n";
    out_ << "monkey: " << resumes_ << " players started mid-activity, " << resumeFailures_
         << " of them could not take over";
    if (resumeFailures_ > 0) out_ << " (the first at " << firstResumeFailure_ << ")";
    for (const auto& [reason, count] : resumeReasons_)
      out_ << "\nmonkey:   " << count << " x " << reason;
    out_ << "\nmonkey: commands";
    for (const auto& [name, count] : commands_) out_ << " " << name << " " << count;
    out_ << "\nmonkey: chains started with";
    for (const auto& [set, count] : chainsStarted_) out_ << " " << set << " " << count;
    out_ << ", " << chainsFinished_ << " back on the vehicle selection";
    out_ << "\nmonkey: ended on " << driver_.sceneName() << " at " << number(driver_.time())
         << " s";
    out_ << "\nmonkey: screens reached";
    for (const std::string& screen : screensSeen_) out_ << " " << screen;
    out_ << "\n";
    if (!fault_.empty())
      out_ << "monkey: FAULT at line " << faultLine_ << " of " << options_.replayPath << ": "
           << fault_ << "\n";
    else if (replayFailedLine_ == 0)
      out_ << "monkey: no fault; the replay is " << options_.replayPath << "\n";
    else
      out_ << "monkey: no fault\n";
    // A full disk or a device that takes nothing: the replay cannot reproduce the run.
    if (replayFailedLine_ != 0)
      out_ << "monkey: cannot write the replay " << options_.replayPath
           << ": the write failed at line " << replayFailedLine_
           << ", so the replay is incomplete\n";
  }

  const MonkeyOptions& options_;
  std::ostream& out_;
  std::mt19937_64 random_;
  bw::ScriptRunOptions run_;
  FrameChecks checks_;
  bw::TestDriver driver_;
  bw::ScriptContext context_;
  bw::CommandTable table_;
  float width_ = 1300, height_ = 768;
  std::ofstream replay_;
  uint64_t lines_ = 0;
  uint64_t faultLine_ = 0;
  uint64_t replayFailedLine_ = 0;  // the first line the replay could not take, 0 while it takes all
  bool paused_ = false;
  uint64_t solves_ = 0;
  uint64_t settles_ = 0;
  std::map<std::string, uint64_t> commands_;
  std::set<std::string> screensSeen_;
  std::string lastScene_;
  std::map<std::string, uint64_t> chainsStarted_;
  uint64_t chainsFinished_ = 0;
  bool touchedSinceScene_ = false;
  uint64_t resumes_ = 0;
  uint64_t resumeFailures_ = 0;
  std::string firstResumeFailure_;
  std::map<std::string, uint64_t> resumeReasons_;
  std::string fault_;
};

}  // namespace

int runMonkey(const MonkeyOptions& options, const bw::ApplicationFactory& makeApp,
              std::ostream& out) {
  Monkey monkey(options, makeApp, out);
  return monkey.run();
}

}  // namespace brimwash
