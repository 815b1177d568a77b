#include <gtest/gtest.h>

#include "engine/core/screen_fit.h"

namespace bw {
namespace {

// The game's own choice of design size for a surface (fixed height on wide screens, fixed
// width on tall ones), fed to the fit.
ScreenFit fitLikeTheGame(float viewW, float viewH) {
  const float d = 1300.0f / 768.0f, f = viewW / viewH;
  if (f >= d)
    return ScreenFit::compute({viewW, viewH}, {1300 * f / d, 768}, FitPolicy::FixedHeight);
  return ScreenFit::compute({viewW, viewH}, {1300, 768 * d / f}, FitPolicy::FixedWidth);
}

struct FitCase {
  float viewW, viewH;
  FitPolicy policy;
  float scale, visibleW, visibleH;
};

TEST(ScreenFitTest, FitsTheDesignAreaToCommonScreens) {
  const FitCase cases[] = {
      {1920, 1080, FitPolicy::FixedHeight, 1080.0f / 768, 1365.333f, 768},
      {2048, 1536, FitPolicy::FixedWidth, 2048.0f / 1300, 1300, 975},
      {1280, 800, FitPolicy::FixedWidth, 1280.0f / 1300, 1300, 812.5f},
      {1300, 768, FitPolicy::FixedHeight, 1, 1300, 768},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewW << "x" << c.viewH);
    ScreenFit fit = fitLikeTheGame(c.viewW, c.viewH);
    EXPECT_EQ(fit.policy, c.policy);
    EXPECT_NEAR(fit.scale, c.scale, 1e-5);
    EXPECT_NEAR(fit.visibleSize.width, c.visibleW, 1e-2);
    EXPECT_NEAR(fit.visibleSize.height, c.visibleH, 1e-2);
    EXPECT_EQ(fit.visibleBottomLeft, Vec2(0, 0));

    // View corners land on the visible area's corners, and back.
    Vec2 bottomLeft = fit.viewToWorld({0, c.viewH});
    Vec2 topRight = fit.viewToWorld({c.viewW, 0});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
    EXPECT_NEAR(topRight.x, c.visibleW, 1e-2);
    EXPECT_NEAR(topRight.y, c.visibleH, 1e-2);
    Vec2 back = fit.worldToView({650, 384});
    Vec2 again = fit.viewToWorld(back);
    EXPECT_NEAR(again.x, 650, 1e-3);
    EXPECT_NEAR(again.y, 384, 1e-3);
  }
}

TEST(ScreenFitTest, TheFixedSideWinsOverADesignSizeOfAnotherShape) {
  // Fixed width on a wide view: 1300 points across, the height follows the view.
  ScreenFit fit = ScreenFit::compute({2600, 1000}, {1300, 768}, FitPolicy::FixedWidth);
  EXPECT_EQ(fit.scale, 2);
  EXPECT_EQ(fit.visibleSize, Size(1300, 500));
}

TEST(ScreenFitTest, AnEmptyViewDoesNotDivideByZero) {
  ScreenFit fit = ScreenFit::compute({0, 0}, {1300, 768}, FitPolicy::FixedHeight);
  EXPECT_EQ(fit.scale, 1);
  EXPECT_EQ(fit.visibleSize, Size(1300, 768));
}

}  // namespace
}  // namespace bw
