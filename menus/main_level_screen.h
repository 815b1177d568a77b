#pragma once
// The category screen: cars or motorbikes. A choice sets isCarLevelScreen, shows the set's first
// vehicle (counter 1) and opens the vehicle selection; the back button returns to the title.
#include <array>
#include <string>
#include <vector>

#include "app/scene_frame.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class MainLevelScreen : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the screen shows, for the title to ask ahead for.
  static std::vector<std::string> pictureNames();
  // The pictures of the buttons that lead on (the category cards), which the launch checks are
  // installed.
  static std::vector<std::string> buttonPictures();

  bool init() override;
  bool touchBegan(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* backButton = nullptr;
  // 0 cars, 1 motorbikes.
  std::array<bw::Sprite*, 2> categoryButtons{};

 private:
  void buildSprites();
  void backTapped();
  void categoryTapped(int index);
};

}  // namespace brimwash
