// A small world for tests: an engine with one live scene, stepped frame by frame with a
// fixed frame time. Each test gets a fresh engine; the console log is silenced.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng::test {

class TestWorld {
 public:
  explicit TestWorld(float dt = 1.f / 60.f);
  ~TestWorld();

  Engine& GetEngine() { return *_engine; }
  Scene& GetScene() { return *_scene; }
  GameObject* Create(const std::string& name) { return _scene->CreateObject(name); }

  void Step(int frames = 1);
  // Steps until pred() holds or maxFrames pass; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }
  float Dt() const { return _dt; }

 private:
  float _dt;
  std::unique_ptr<Engine> _engine;
  Scene* _scene = nullptr;
};

// Fixture form: TEST_F(WorldTest, ...) gets `world`.
class WorldTest : public ::testing::Test {
 protected:
  TestWorld world;
};

}  // namespace eng::test
