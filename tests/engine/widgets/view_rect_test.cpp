/*
 * Checks that boundingBoxInView carries a node's box through its own scale, its parent's shift and
 * the screen fit into view pixels.
 */
#include "engine/widgets/view_rect.h"

#include "tests/engine/widgets/widget_fixture.h"

namespace bw {
namespace {

class ViewRectTest : public WidgetTest {};

TEST_F(ViewRectTest, ANodesBoxFollowsTheScreenFitIntoViewPixels) {
  struct Case {
    const char* name;
    Size view;
    Size design;
    ViewRect expected;
  };
  // A 50 x 25 node scaled by 2, centred on (650, 384) of a layer shifted right by 10: world
  // x 610 to 710, y 359 to 409.
  const Case cases[] = {
      {"design size", {1300, 768}, {1300, 768}, {610, 359, 100, 50}},
      {"twice the pixels", {2600, 1536}, {1300, 768}, {1220, 718, 200, 100}},
      {"16:9, fitted by height",
       {1920, 1080},
       {1300, 768},
       {857.8125f, 504.84375f, 140.625f, 70.3125f}},
  };
  for (const Case& c : cases) {
    stage.setViewSize(c.view.width, c.view.height);
    // Every case is fitted by height, so the scale is the view's height over 768: 1, 2 and
    // 1.40625. In the last one left is 610 * 1.40625 = 857.8125 and the width 100 becomes 140.625.
    stage.setDesignResolution(c.design.width, c.design.height, FitPolicy::FixedHeight);
    // Layers of earlier cases stay in the scene; they do not matter, since the box depends only on
    // the node and its own parents.
    RefPtr<Node> layer = Node::create();
    layer->setPosition(10, 0);
    scene->addChild(layer);
    RefPtr<Node> inner = box(layer.get(), {650, 384}, {50, 25});
    inner->setScale(2);
    const ViewRect got = boundingBoxInView(*inner);
    EXPECT_NEAR(got.left, c.expected.left, 0.01) << c.name;
    EXPECT_NEAR(got.top, c.expected.top, 0.01) << c.name;
    EXPECT_NEAR(got.width, c.expected.width, 0.01) << c.name;
    EXPECT_NEAR(got.height, c.expected.height, 0.01) << c.name;
  }
}

}  // namespace
}  // namespace bw
