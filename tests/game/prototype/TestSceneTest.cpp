// The test scene has a scope of its own in place of the main scene's. It loads no level:
// it is a range of its own where every control works.
#include "game/prototype/AimViews.h"
#include "tests/game/prototype/PrototypeRun.h"

namespace game::proto {
namespace {

class TestSceneRun : public test::PrototypeRun {
 protected:
  TestSceneRun() { firstScene = PrototypeProgram::kTestScene; }
};

TEST_F(TestSceneRun, ItLoadsNoLevelAndEveryControlWorks) {
  world.Step(10);
  EXPECT_EQ(world.GetEngine().Scenes().GetSceneByName(PrototypeProgram::kMainScene), nullptr);
  EXPECT_FALSE(scenes->IsLevelLoaded());
  for (size_t i = 0; i < world.GetEngine().Scenes().SceneCount(); ++i)
    EXPECT_EQ(world.GetEngine().Scenes().GetSceneAt(i)->GetName().rfind("ProtoLevel", 0), std::string::npos);
  const eng::Vec3 start = hero->Transform()->GetPosition();
  In().FeedKey(eng::Key::W, true);
  world.Step(30);
  In().FeedKey(eng::Key::W, false);
  EXPECT_GT(glm::length(hero->Transform()->GetPosition() - start), 1.f);
  EnterAimMode();
  Tap(eng::Key::Z);
  EXPECT_EQ(defaultPool->InFlight(), 1u);
  HoldRightButton();
  EXPECT_EQ(state->ActiveView.Value(), EView::Aiming);
}

}  // namespace
}  // namespace game::proto
