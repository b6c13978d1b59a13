// A level's first frame draws everything once (the warm-up), then culling is the camera's
// own again; LookAtCamera faces away from the camera along the line to it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/prototype/LevelController.h"
#include "tests/support/TestWorld.h"

namespace game::proto {
namespace {

class LevelStartTest : public eng::test::WorldTest {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1280, 720);
    world.GetEngine().GetSubsystem<eng::RenderSystem>();
    eng::GameObject* cam = world.Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<eng::Camera>();
    // One box in view, one behind the camera.
    for (const float z : {10.f, -10.f}) {
      eng::GameObject* box = world.Create(z > 0 ? "Ahead" : "Behind");
      box->GetTransform()->SetPosition({0, 0, z});
      box->AddComponent<eng::MeshRenderer>()->SetPrimitive(eng::PrimitiveType::Box);
    }
    world.Step();
  }
  int Visible() { return world.GetEngine().GetSubsystem<eng::RenderSystem>().Stats().VisibleRenderers; }
  eng::Camera* camera = nullptr;
};

TEST_F(LevelStartTest, TheFirstFrameDrawsEverythingAndTheNextOnlyWhatIsSeen) {
  EXPECT_EQ(Visible(), 1);
  auto* level = world.Create("Level")->AddComponent<LevelController>();
  world.Step();
  EXPECT_TRUE(camera->HasCullingMatrix());
  EXPECT_EQ(Visible(), 2) << "the box behind the camera is drawn once too";
  world.Step();
  EXPECT_FALSE(camera->HasCullingMatrix());
  EXPECT_FALSE(level->IsWarmingUp());
  EXPECT_EQ(Visible(), 1);
}

TEST_F(LevelStartTest, LookAtCameraTurnsAlongTheLineFromTheCamera) {
  eng::GameObject* label = world.Create("Label");
  label->GetTransform()->SetPosition({5, 0, 5});
  label->AddComponent<LookAtCamera>();
  world.Step();
  const eng::Vec3 forward = label->GetTransform()->Forward();
  EXPECT_NEAR(forward.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.7071f, 1e-3f);
}

}  // namespace
}  // namespace game::proto
