#pragma once
// A fresh engine for each test: the Stage reset, a running empty scene, log lines captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"

namespace bw {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage.reset();
    setLogSink([this](std::string_view line) { logs.emplace_back(line); });
    scene = Scene::create();
    stage.startScene(scene);
  }
  void TearDown() override {
    stage.reset();
    setLogSink({});
  }

  void frames(int n) { stage.advanceFrames(n); }

  // A node of the given size at a position, anchored at its centre, added to `parent`.
  RefPtr<Node> box(Node* parent, Vec2 pos, Size size = {100, 100}, int z = 0) {
    RefPtr<Node> n = Node::create();
    n->setContentSize(size);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(pos);
    parent->addChild(n, z);
    return n;
  }

  // Touches at a world point, through the real view conversion.
  void touch(TouchPhase phase, Vec2 world, int id = 0) {
    Vec2 v = stage.worldToView(world);
    stage.dispatchTouch(phase, id, v.x, v.y);
  }
  void tap(Vec2 world, int id = 0) {
    touch(TouchPhase::Began, world, id);
    touch(TouchPhase::Ended, world, id);
  }

  Stage& stage = Stage::instance();
  RefPtr<Scene> scene;
  std::vector<std::string> logs;
};

}  // namespace bw
