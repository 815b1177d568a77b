// The players finish each close-up for every vehicle it serves, on phone, wide and tablet
// screens, with every file the close-up loads generated.
#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "activities/repair/popup_player.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using testing::Screen;

// Cars and bikes are numbered separately, both from 1, so a number means nothing without isCar.
struct Case {
  bool isCar;
  int number;
  Screen screen;
};

// GoogleTest finds this through the namespace of Case when it prints a parameter. caseName reuses
// the text as a test name, so it may hold only letters, digits and underscores: car 3 on the first
// screen gives car3_1300x768.
void PrintTo(const Case& c, std::ostream* out) {
  *out << (c.isCar ? "car" : "bike") << c.number << "_" << testing::screenName(c.screen);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::ostringstream out;
  PrintTo(info.param, &out);
  return out.str();
}

// Three screens times 10 cars make 30 cases; the 11 bikes raise that to 63. No combination
// repeats, which matters because test names within a suite must be unique.
std::vector<Case> casesFor(bool bikesToo) {
  std::vector<Case> cases;
  for (Screen s : {Screen{1300, 768}, Screen{1920, 1080}, Screen{2048, 1536}}) {
    for (int n = 1; n <= 10; ++n) cases.push_back({true, n, s});
    if (bikesToo)
      for (int n = 1; n <= 11; ++n) cases.push_back({false, n, s});
  }
  return cases;
}

template <typename Popup>
void expectFinished(const Case& c, PlayResult (*play)(bw::TestDriver&)) {
  // There is no open() call, so the player gets the close-up straight after launch, without the
  // wait for it to grow in.
  testing::PopupRun<Popup> run(c.isCar, c.number, testing::popupOptions(c.screen));
  const PlayResult result = play(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  EXPECT_TRUE(result.failure.empty());
  // The run holds its own reference, so the close-up's parent can still be read after it has left
  // the scene.
  EXPECT_FALSE(run.isOpen());
  // Comparing whole lists makes a failure print the log lines that name the files.
  EXPECT_EQ(run.missingFiles(), std::vector<std::string>{});
}

class BulbPlayer : public ::testing::TestWithParam<Case> {};
TEST_P(BulbPlayer, FinishesTheBulbCloseUp) { expectFinished<BulbPopup>(GetParam(), playBulbPopup); }
INSTANTIATE_TEST_SUITE_P(EveryVehicle, BulbPlayer, ::testing::ValuesIn(casesFor(true)), caseName);

class BonetPlayer : public ::testing::TestWithParam<Case> {};
TEST_P(BonetPlayer, FinishesTheBonnetCloseUp) {
  expectFinished<BonetPopup>(GetParam(), playBonetPopup);
}
INSTANTIATE_TEST_SUITE_P(EveryCar, BonetPlayer, ::testing::ValuesIn(casesFor(false)), caseName);

class BatteryPlayer : public ::testing::TestWithParam<Case> {};
TEST_P(BatteryPlayer, FinishesTheBatteryCloseUp) {
  expectFinished<BatteryPopup>(GetParam(), playBatteryPopup);
}
INSTANTIATE_TEST_SUITE_P(EveryCar, BatteryPlayer, ::testing::ValuesIn(casesFor(false)), caseName);

// A bulb close-up is open under the same tag, so the battery player has to report a close-up of
// another type as a failure.
TEST(PopupPlayer, SaysSoWhenNoCloseUpIsOpen) {
  testing::PopupRun<BulbPopup> run;
  const PlayResult result = playBatteryPopup(run.driver);
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(result.failure, "no battery close-up is open");
}

}  // namespace
}  // namespace brimwash
