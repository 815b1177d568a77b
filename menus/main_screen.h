#pragma once
// The title screen, the first scene after launch: the title art with its rays, the play button
// (to the category screen) and the sound switch for the background music of the whole game.
#include <functional>
#include <string>
#include <vector>

#include "app/scene_frame.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class MainScreen : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the title shows, so the launch can decode them before the engine is made.
  static std::vector<std::string> pictureNames();
  // The picture of the button that leads on (play), which the launch checks is installed.
  static std::vector<std::string> buttonPictures();
  // Every file the title shows and sounds until it is left, with the sound switch either way:
  // the first pack of the browser's page (tools/packs), which fetches the rest as it shows.
  static std::vector<std::string> everyFile();

  bool init() override;
  bool touchBegan(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* titleSprite = nullptr;
  bw::Sprite* playButton = nullptr;
  bw::Sprite* soundButton = nullptr;

 private:
  void buildSprites();
  void playTapped();
  void soundTapped();
  // Runs `then` once the category's pictures are here (at once but in the browser).
  void whenCategoryHere(std::function<void()> then);

  bool leaving_ = false;  // play was tapped: the category comes next
};

}  // namespace brimwash
